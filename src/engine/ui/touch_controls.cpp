/*
 * Turns fingers into the axes, buttons and keys of Input. Through onAfterUpdate each enabled
 * control runs FollowFinger, which finds the finger it holds or one that has just landed on it. It
 * stores the position in the control's own rectangle and passes the touch to Hold. When the finger
 * is lost, DropFinger calls LetGo, where sticks and buttons put back what they fed. Draw only
 * reads the state that these steps leave behind.
 */
#include "engine/ui/touch_controls.h"

#include <algorithm>
#include <utility>

#include "engine/input/input.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/painter.h"
#include "engine/ui/pointers.h"

namespace engine {
namespace {

constexpr Color kBacking(0.04F, 0.05F, 0.08F, 0.4F);
constexpr float kKnobPart = 0.45F;  // of the stick's radius
constexpr float kLookRingRadius = 36;

Input& input() { return World::Service<Input>(); }

Color Faded(Color color, float factor) { return color.WithAlpha(color.a * factor); }

}  // namespace

REGISTER_COMPONENT(TouchLayer);
REGISTER_COMPONENT(TouchStick);
REGISTER_COMPONENT(TouchLookArea);
REGISTER_COMPONENT(TouchButton);

// An object that is not live shows its layer whatever the input says.
bool TouchLayer::shown() const { return !live() || input().touchInUse() == (shownWhen == ShownWhen::TouchInUse); }

void TouchControl::OnEnable() {
  input().onAfterUpdate.Subscribe(*this, [this] { FollowFinger(); });
}

// Dropping the finger here matters because FollowFinger no longer runs: an axis or button would
// otherwise stay as it was last fed.
void TouchControl::OnDisable() {
  input().onAfterUpdate.Unsubscribe(*this);
  DropFinger();
}

void TouchControl::FollowFinger() {
  // An open menu has the fingers to itself, as it has the keys; only a touch that lands after it has closed is taken,
  // since one lands only in its first frame.
  const Touch* touch = input().menuOpen() ? nullptr : FindFinger();
  // Another finger may land on it in the frame in which the one that held it lifts, as fingers that take turns do.
  if (touch != nullptr && touch->ended) {
    DropFinger();
    // With finger_ now empty, the same search looks for a landing touch instead of the old id.
    touch = FindFinger();
  }
  if (touch == nullptr || touch->ended || !IsShownOnScreen(object())) return DropFinger();
  const PlacedRect placement = *PlacementOf(object());
  fingerAt_ = placement.FromSurface(touch->position);
  // An empty finger_ marks the first frame of a hold, so the landing point is stored before the
  // id. Both must be set before Hold, where a floating stick takes its centre from them.
  if (!finger_) landedAt_ = fingerAt_;
  finger_ = touch->id;
  Hold(*touch, placement);
}

const Touch* TouchControl::FindFinger() const {
  for (const Touch& touch : input().touches()) {
    if (finger_ ? touch.id == *finger_ : LandsOnIt(touch)) return &touch;
  }
  return nullptr;
}

bool TouchControl::LandsOnIt(const Touch& touch) const {
  if (!touch.began) return false;
  const Handle<Graphic> hit = World::Service<Pointers>().GraphicAt(touch.position);
  // The search goes up from the graphic that was hit, so a finger on a button's label still counts
  // as on the button.
  return hit && hit->object().GetComponentAbove<TouchControl>() == this;
}

void TouchControl::DropFinger() {
  // Emptied before the call, so LetGo runs once for each hold and held() is already false inside
  // it.
  if (std::exchange(finger_, std::nullopt)) LetGo();
}

void TouchStick::Draw(Painter& painter) {
  const Vector2 center = CenterIn(painter.size());
  painter.PaintDisc(center, radius, kBacking, Faded(color, 0.45F));
  painter.PaintDisc(center + tilt_ * radius, radius * kKnobPart, Faded(color, held() ? 0.7F : 0.35F),
                    Faded(color, 0.7F));
}

void TouchStick::Hold(const Touch& /*touch*/, const PlacedRect& placement) {
  const Vector2 pull = fingerAt() - CenterIn(placement.size);
  // Dividing by the larger of radius and pull caps the length at 1, and kTinyLength avoids a
  // division by zero. With a radius of 80, a pull of 40 tilts by 0.5 and one of 120 by 1.
  tilt_ = pull / std::max({radius, pull.Length(), kTinyLength});
  // The dead zone is cut away and the rest rescaled, so the axis starts from 0 at its edge: a tilt
  // of 0.5 with a dead zone of 0.12 feeds 0.38 / 0.88, about 0.43.
  Feed(tilt_.Normalized() * InverseLerp(deadZone, 1, tilt_.Length()));
}

void TouchStick::LetGo() {
  tilt_ = {};
  Feed({});
}

void TouchStick::Feed(Vector2 deflection) {
  for (auto [fed, name] : {std::pair{&fedHorizontal_, &horizontalAxis}, std::pair{&fedVertical_, &verticalAxis}}) {
    if (*fed == *name) continue;
    // The old axis is put to rest before the new one is fed, as nothing else here would reset it
    // once its name is forgotten.
    if (!fed->empty()) input().SetAxis(*fed, 0);
    *fed = *name;
  }
  input().SetAxis(horizontalAxis, deflection.x);
  input().SetAxis(verticalAxis, deflection.y);
}

void TouchLookArea::Draw(Painter& painter) {
  if (held()) painter.PaintDisc(fingerAt(), kLookRingRadius, Faded(color, 0.08F), Faded(color, 0.3F));
}

void TouchLookArea::Hold(const Touch& touch, const PlacedRect& placement) {
  // Both ends of the swipe are converted before subtracting, which gives canvas units, the measure
  // that sensitivity is set in.
  const Vector2 swipe = fingerAt() - placement.FromSurface(touch.position - touch.delta);
  input().AddToAxis(horizontalAxis, swipe.x * sensitivity);
  input().AddToAxis(verticalAxis, swipe.y * sensitivity);
}

void TouchButton::Draw(Painter& painter) {
  const Vector2 half = painter.size() / 2;
  const Color fill = held() ? Lerp(kBacking, color, 0.45F) : kBacking;
  painter.PaintDisc(half, std::min(half.x, half.y), fill, Faded(color, 0.7F));
}

void TouchButton::Hold(const Touch& touch, const PlacedRect& /*placement*/) {
  // Hold runs in each frame, but the press is made only in the landing frame, so changed settings
  // wait for the next press.
  if (!touch.began) return;
  LetGo();
  pressedButton_ = button;
  pressedKey_ = key;
  if (!pressedButton_.empty()) input().SetButton(pressedButton_, true);
  if (pressedKey_ != KeyCode::None) input().SetKey(pressedKey_, true);
}

// Another button may feed the same name or key, as a second one for the other hand does: what it holds stays held
// until its own finger lets go.
void TouchButton::LetGo() {
  // Both fields are emptied before the search, which may meet this button too; it would otherwise
  // count itself as another holder. If two buttons hold "Fire", the first to let go finds the name
  // on the other and leaves it down, and the second releases it.
  const std::string button = std::exchange(pressedButton_, {});
  const KeyCode key = std::exchange(pressedKey_, KeyCode::None);
  if (button.empty() && key == KeyCode::None) return;
  bool buttonHeldElsewhere = false;
  bool keyHeldElsewhere = false;
  for (const Handle<TouchButton>& other : Scene::FindComponents<TouchButton>()) {
    buttonHeldElsewhere = buttonHeldElsewhere || (!button.empty() && other->pressedButton_ == button);
    keyHeldElsewhere = keyHeldElsewhere || (key != KeyCode::None && other->pressedKey_ == key);
  }
  if (!button.empty() && !buttonHeldElsewhere) input().SetButton(button, false);
  if (key != KeyCode::None && !keyHeldElsewhere) input().SetKey(key, false);
}

}  // namespace engine
