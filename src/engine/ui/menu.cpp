/*
 * Lets keys and gamepad work the buttons of the topmost menu. Each Update notes which kind of
 * device is in use, takes a step from the held direction, finds the topmost menu, repairs the
 * selection, and then moves it or clicks. The selection lives on while the pointer is in use and
 * is just not highlighted. Placement and visibility come from the layout functions, so the
 * navigation follows what is drawn.
 */
#include "engine/ui/menu.h"

#include <algorithm>

#include "engine/core/backwards.h"
#include "engine/input/input.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

constexpr float kFirstRepeat = 0.4F;  // unscaled seconds
constexpr float kNextRepeat = 0.14F;
constexpr float kLeastDeflection = 0.5F;
constexpr float kSidewaysCost = 2;  // a button in line beats a nearer one off to the side

Input& input() { return World::Service<Input>(); }

/// A virtual mouse has the gamepad's stick and buttons to itself.
bool GamepadDrivesCursor() {
  return std::ranges::any_of(
      input().devices(), [](const auto& device) { return device->kind() == DeviceKind::Mouse && !device->native(); });
}

// Gives 1, 0 or -1; holding both keys cancels out.
float HeldAlong(KeyCode less, KeyCode more) { return input().IsKeyHeld(more) - input().IsKeyHeld(less); }

/// Along one axis, or zero.
Vector2 HeldDirection() {
  using enum KeyCode;
  Vector2 sum(HeldAlong(LeftArrow, RightArrow) + HeldAlong(GamepadLeft, GamepadRight),
              HeldAlong(DownArrow, UpArrow) + HeldAlong(GamepadDown, GamepadUp));
  if (!input().touchInUse() && !GamepadDrivesCursor()) {
    sum += {input().InterfaceAxis("Horizontal"), input().InterfaceAxis("Vertical")};
  }
  if (sum.Length() < kLeastDeflection) return {};
  // The larger axis wins and becomes a unit vector: (0.6, 0.3) gives (1, 0). A tie goes to the
  // vertical.
  return (std::abs(sum.x) > std::abs(sum.y) ? Vector2(sum.x, 0) : Vector2(0, sum.y)).Normalized();
}

bool SubmitWentDown() {
  return input().KeyWentDown(KeyCode::Return) || input().KeyWentDown(KeyCode::KeypadEnter) ||
         (input().KeyWentDown(KeyCode::GamepadSouth) && !GamepadDrivesCursor());
}

}  // namespace

REGISTER_COMPONENT(Menu);

Handle<Button> MenuNavigation::highlighted() const { return highlighting_ ? selected_ : nullptr; }

void MenuNavigation::Select(Button& button) {
  if (!CanSelect(button)) return;
  selected_ = button;
  hadSelection_ = true;
}

void MenuNavigation::Update() {
  NoteDeviceInUse();
  // Has to run before Open, which overrides the repeat time set here. It also runs in frames whose
  // step is dropped, so that the held direction stays up to date.
  const Vector2 step = TakeStep();
  const Handle<Menu> topmost = FindTopmost();
  const bool changed = topmost != menu_;
  if (changed) Open(topmost);
  // A press meant for a selection that has just gone must not click the one that replaced it.
  const bool replaced = KeepSelectionUsable();
  // The press that opened or closed a menu must not also work what comes next.
  if (changed) return;
  if (step != Vector2()) Move(step);
  // The delay holds back submit and shortcuts alike, but not the movement above.
  if (menu_ && Time::unscaledNow() - openedAt_ < menu_->submitDelay) return;
  const bool submitted = selected_ && !replaced && SubmitWentDown();
  // Shortcuts are looked up when nothing was submitted, so one frame clicks at most one button.
  if (const Handle<Button> button = submitted ? selected_ : FindByShortcut()) button->Click();
}

Handle<Menu> MenuNavigation::FindTopmost() {
  // Canvases and objects are listed in drawing order, so going backwards meets first what is drawn
  // on top.
  for (const Canvas* canvas : Backwards(World::Service<Canvases>().OnScreen())) {
    LayOut(*canvas, placed_);
    for (const PlacedObject& entry : Backwards(placed_)) {
      Handle<Menu> menu = entry.object->GetComponent<Menu>();
      if (menu && menu->live()) return menu;
    }
  }
  return nullptr;
}

void MenuNavigation::Open(const Handle<Menu>& menu) {
  menu_ = menu;
  selected_ = nullptr;
  openedAt_ = Time::unscaledNow();
  repeatAt_ = kInfinity;  // a stick still held from the game moves nothing
}

bool MenuNavigation::HearsKeys(const Handle<Button>& button) const {
  return button && button->usable() && IsShownOnScreen(button->object()) &&
         (!menu_ || button->object().IsWithin(menu_->object()));
}

bool MenuNavigation::KeepSelectionUsable() {
  if (CanSelect(selected_)) return false;
  // Tells a selection that was lost from one that was not there before; just the former makes
  // Update ignore the submit key.
  const bool lost = hadSelection_;
  selected_ = nullptr;
  if (menu_) {
    std::vector<Handle<Button>> candidates = menu_->object().GetComponentsBelow<Button>();
    // The menu's preferred button goes in front, and the others follow as fallbacks if it cannot
    // be selected.
    candidates.insert(candidates.begin(), menu_->firstButton);
    const auto first = std::ranges::find_if(candidates, [this](const auto& button) { return CanSelect(button); });
    if (first != candidates.end()) selected_ = *first;
  }
  hadSelection_ = static_cast<bool>(selected_);
  return lost;
}

void MenuNavigation::NoteDeviceInUse() {
  const bool pointerMoved = std::exchange(pointerPosition_, input().pointerPosition()) != input().pointerPosition();
  // The pointer wins when both are used in the same frame; with neither in use, the highlight
  // stays as it was.
  if (pointerMoved || input().KeyWentDown(KeyCode::Mouse0) || !input().touches().empty()) {
    highlighting_ = false;
  } else if (HeldDirection() != Vector2() || SubmitWentDown()) {
    highlighting_ = true;
  }
}

Vector2 MenuNavigation::TakeStep() {
  const Vector2 direction = HeldDirection();
  const bool isNew = std::exchange(heldDirection_, direction) != direction;
  // A direction held from time 0 steps at 0, then at about 0.4, 0.54 and 0.68 s. Any change of
  // direction counts as new and steps at once.
  if (!isNew && Time::unscaledNow() < repeatAt_) return {};
  repeatAt_ = Time::unscaledNow() + (isNew ? kFirstRepeat : kNextRepeat);
  return direction;
}

void MenuNavigation::Move(Vector2 direction) {
  if (!selected_) return;
  const Vector2 from = PlacementOf(selected_->object())->center();
  float leastCost = kInfinity;
  for (const Handle<Button>& button : menu_->object().GetComponentsBelow<Button>()) {
    if (!CanSelect(button)) continue;
    const Vector2 way = PlacementOf(button->object())->center() - from;
    const float ahead = Dot(way, direction);
    // Moving right, a button 100 ahead in line costs 100, while one 60 ahead and 30 to the side
    // costs 60 + 2 * 30 = 120 and loses.
    const float cost = ahead + kSidewaysCost * Distance(way, direction * ahead);
    // Needing at least one unit ahead rules out the selected button itself and those level with it
    // or behind.
    if (ahead < 1 || cost >= leastCost) continue;
    leastCost = cost;
    selected_ = button;
  }
}

Handle<Button> MenuNavigation::FindByShortcut() const {
  // Spares the search through the scene's buttons while no key is held.
  if (!input().anyKeyHeld()) return nullptr;
  const auto wentDown = [](KeyCode key) { return input().KeyWentDown(key); };
  for (const Handle<Button>& button : Scene::FindComponents<Button>()) {
    // Buttons that share a key are tried in turn until one hears it, so a button behind the open
    // menu does not swallow the press.
    if (std::ranges::any_of(button->shortcuts, wentDown) && HearsKeys(button)) return button;
  }
  return nullptr;
}

}  // namespace engine
