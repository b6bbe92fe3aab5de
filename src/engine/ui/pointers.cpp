/*
 * Once a frame the mouse and then the fingers are matched to the topmost graphic under them, and
 * their tracks turn that into events. Menu navigation comes after these events, and the cursor
 * last, so that it follows the menu and the click queue as they now stand. Clicks asked for by
 * code are fed into Input one at a time and come back through the mouse update like real ones.
 */
#include "engine/ui/pointers.h"

#include "engine/core/backwards.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/menu.h"
#include "engine/ui/touch_controls.h"

namespace engine {
namespace {

Graphic* PointerTakerOn(const SceneObject& object) {
  for (const auto& component : Backwards(object.components())) {
    Graphic* graphic = component.As<Graphic>();
    if (graphic != nullptr && graphic->live() && graphic->takesPointer) return graphic;
  }
  return nullptr;
}

bool CountsAsInterface(const Handle<SceneObject>& object) {
  return object && !object->GetComponentAbove<TouchControl>();
}

}  // namespace

Pointers::Pointers() {
  World::Current().Schedule(FramePhase::Pointer, [this] { Update(); });
}

bool Pointers::IsOverInterface() const {
  if (delivering_ != nullptr) return CountsAsInterface(delivering_->over());
  return fingerWasOverInterface_ || CountsAsInterface(mouse_.over());
}

Handle<Graphic> Pointers::GraphicAt(Vector2 position) {
  for (const Canvas* canvas : Backwards(World::Service<Canvases>().OnScreen())) {
    LayOut(*canvas, placed_);
    for (const PlacedObject& entry : Backwards(placed_)) {
      if (!entry.placement.Contains(position)) continue;
      // An object without a graphic that takes the pointer lets it through to what lies beneath,
      // on this canvas or a lower one.
      if (Graphic* graphic = PointerTakerOn(*entry.object)) return graphic;
    }
  }
  return nullptr;
}

bool Pointers::Click(const SceneObject& object) {
  if (!IsShownOnScreen(object) || !World::Service<Input>().systemMouse().enabled()) return false;
  // The centre is fixed at the call, so an object that moves later is not followed. Only the first
  // click starts at once; the others wait for AdvanceClicks.
  clicks_.push_back(PlacementOf(object)->center());
  if (clicks_.size() == 1) BeginClick();
  return true;
}

void Pointers::Update() {
  UpdateMouse();
  UpdateFingers();
  delivering_ = nullptr;
  World::Service<MenuNavigation>().Update();
  AdvanceClicks();
  UpdateCursor();
}

void Pointers::UpdateMouse() {
  const Input& input = World::Service<Input>();
  const bool wentUp = input.KeyWentUp(KeyCode::Mouse0);
  // While touch is in use an idle mouse points at nothing. The frame of its release is still
  // driven, or the press would end as cancelled, without a click.
  const bool atRest = input.touchInUse() && !input.IsKeyHeld(KeyCode::Mouse0) && !wentUp;
  if (atRest || input.cursorLock() == CursorLock::Locked) {
    delivering_ = &mouse_;
    mouse_.Leave();
  } else {
    Drive(mouse_, input.pointerPosition(), input.KeyWentDown(KeyCode::Mouse0), wentUp);
  }
}

void Pointers::UpdateFingers() {
  fingerWasOverInterface_ = false;
  for (const Touch& touch : World::Service<Input>().touches()) {
    PointerTrack& finger = fingers_[touch.id];
    Drive(finger, touch.position, touch.began, touch.ended && !touch.cancelled);
    // Read before Leave, which clears what the finger is over.
    fingerWasOverInterface_ |= CountsAsInterface(finger.over());
    if (touch.ended) {
      finger.Leave();
      fingers_.erase(touch.id);
    }
  }
}

void Pointers::Drive(PointerTrack& track, Vector2 position, bool wentDown, bool wentUp) {
  delivering_ = &track;
  const Handle<Graphic> graphic = GraphicAt(position);
  track.MoveTo(position, graphic ? &graphic->object() : nullptr);
  if (wentDown) track.Press();
  if (wentUp) track.Release();
}

void Pointers::BeginClick() {
  // With the click already queued this frees the cursor; under a locked one UpdateMouse would
  // leave instead of pressing.
  UpdateCursor();
  Input& input = World::Service<Input>();
  input.MovePointer(clicks_.front());
  input.SetKey(KeyCode::Mouse0, true);
  input.SetKey(KeyCode::Mouse0, false);
}

void Pointers::AdvanceClicks() {
  const Input& input = World::Service<Input>();
  // A mouse switched off lets go of the press it was fed and takes no other, so no click of the queue can land.
  if (!input.systemMouse().enabled()) clicks_.clear();
  // The front click stays queued until its release is seen, which keeps the cursor freed
  // meanwhile.
  if (clicks_.empty() || !input.KeyWentUp(KeyCode::Mouse0)) return;
  clicks_.erase(clicks_.begin());
  if (!clicks_.empty()) BeginClick();
}

void Pointers::UpdateCursor() const {
  const bool menuOpen = static_cast<bool>(World::Service<MenuNavigation>().menu());
  Input& input = World::Service<Input>();
  input.SetCursorFreed(menuOpen || !clicks_.empty());
  input.SetMenuOpen(menuOpen);
}

}  // namespace engine
