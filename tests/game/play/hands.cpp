/*
 * Turns what a player wants into raw input for a keyboard and mouse, a gamepad or a touchscreen.
 * Walk, Look and Hold leave wishes in the Hands object, and Feed passes them to the overrides of
 * the device and clears them, so it must run once before each frame. ReachFor goes to the device
 * at once instead of waiting for Feed. It shares one limit on the rate of presses with Tap.
 */
#include "hands.h"

#include <array>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/menu.h"
#include "engine/ui/pointers.h"

namespace game::play {
namespace {

using enum KeyCode;

// At 30 frames a second this lets a press through every fifth frame at most.
constexpr float kTapInterval = 0.16F;  // seconds
// In a frame of a thirtieth of a second this allows 10 degrees.
constexpr float kFastestLook = 300;    // degrees a second

/// Where the shipped game has an action on each device.
struct Binding {
  KeyCode key;
  KeyCode gamepadButton;
  std::string_view touchControl;
};

// Indexed by the value of Action, so the rows must keep the order of its enumerators. A row too
// few would still compile and leave an empty binding at the end.
constexpr std::array<Binding, kActionCount> kBindings = {{
    {Mouse0, GamepadWest, "TouchAttack"},
    {Mouse1, GamepadLeftTrigger, "TouchGuard"},
    {F, GamepadLeftShoulder, "TouchParry"},
    {C, GamepadEast, "TouchDodge"},
    {Space, GamepadSouth, "TouchJump"},
    {Tab, GamepadRightStick, "TouchLockOn"},
    {Q, GamepadNorth, "TouchSwapWeapon"},
    {R, GamepadBack, "TouchReload"},
    {Digit1, GamepadUp, "Slot1"},
    {Digit2, GamepadRight, "Slot2"},
    {Digit3, GamepadLeft, "Slot3"},
    {Digit4, GamepadDown, "Slot4"},
    {Digit5, GamepadRightShoulder, "Slot5"},
    {Escape, GamepadStart, "PauseButton"},
}};

const Binding& BindingOf(Action action) { return kBindings.at(static_cast<int>(action)); }
engine::Input& TheInput() { return World::Service<engine::Input>(); }

// A control that is missing or has no placement gives a default Vector2 instead of a failure.
Vector2 CentreOf(const ObjectHandle& control) {
  const auto placement = control ? engine::PlacementOf(*control) : std::nullopt;
  return placement ? placement->center() : Vector2();
}

class KeyboardAndMouse final : public Hands {
  // About the sine of 22.5 degrees. A unit direction 20 degrees right of forward has x = 0.34 and
  // presses W alone; at 30 degrees x is 0.5, and W and D go down together.
  static constexpr float kLeastPush = 0.38F;  // gives eight equal directions
  static constexpr float kDegreesPerPixel = 0.15F;

  void FeedWalk(Vector2 direction) override {
    TheInput().SetKey(D, direction.x > kLeastPush);
    TheInput().SetKey(A, direction.x < -kLeastPush);
    TheInput().SetKey(W, direction.y > kLeastPush);
    TheInput().SetKey(S, direction.y < -kLeastPush);
  }
  // The mouse moves in pixels, so a turn of 3 degrees becomes 20 of them.
  void FeedLook(Vector2 turn, float /*frameSeconds*/) override {
    TheInput().systemMouse().AddDelta(turn / kDegreesPerPixel);
  }
  void FeedAction(Action action, bool down) override { TheInput().SetKey(BindingOf(action).key, down); }
  void FeedReach(const SceneObject& button) override { World::Service<engine::Pointers>().Click(button); }
};

class Gamepad final : public Hands {
  static constexpr float kDegreesPerSecond = 180;

  void FeedWalk(Vector2 direction) override { TheInput().SetStick(engine::Stick::Left, direction); }
  void FeedLook(Vector2 turn, float frameSeconds) override {
    // Turns an angle for this frame into a deflection: a full push covers 6 degrees in a thirtieth
    // of a second, so a turn of 3 degrees sets the stick to 0.5.
    TheInput().SetStick(engine::Stick::Right, turn / (kDegreesPerSecond * frameSeconds));
  }
  void FeedAction(Action action, bool down) override { TheInput().SetKey(BindingOf(action).gamepadButton, down); }
  // A gamepad cannot point at a button, so each call makes one move: up or down towards it by the
  // height of the centres, or GamepadSouth once it is selected. The caller repeats this until the
  // button has answered.
  void FeedReach(const SceneObject& button) override {
    const Handle<engine::Button> selected = World::Service<engine::MenuNavigation>().selected();
    if (!selected) return;
    const bool isBelow = engine::PlacementOf(button)->center().y < CentreOf(&selected->object()).y;
    const KeyCode towards = isBelow ? GamepadDown : GamepadUp;
    const KeyCode key = &selected->object() == &button ? GamepadSouth : towards;
    // Goes down and up before the frame runs, so no state is left over for the next call.
    TheInput().SetKey(key, true);
    TheInput().SetKey(key, false);
  }
};

class Touchscreen final : public Hands {
  // The other fingers have the numbers of their actions.
  static constexpr engine::FingerId kWalkingThumb = kActionCount;
  static constexpr engine::FingerId kLookingThumb = kActionCount + 1;
  static constexpr engine::FingerId kMenuFinger = kActionCount + 2;
  // In pixels
  static constexpr float kStickTravel = 90;
  static constexpr float kLongestSwipe = 150;
  static constexpr float kPixelsPerDegree = 4;
  static constexpr Vector2 kSwipeStart{760, 450};

  void FeedWalk(Vector2 direction) override {
    const Vector2 centre = CentreOf(Scene::Find("MoveStick"));
    // The thumb first lands on the centre of the stick and is moved out only from the next frame
    // on, so a walk starts one frame late. When the direction returns to zero, the touch is ended
    // once.
    const bool wasDown = std::exchange(walking_, direction != Vector2());
    if (walking_) {
      TheInput().SetTouch(kWalkingThumb, wasDown ? centre + direction * kStickTravel : centre);
    } else if (wasDown) {
      TheInput().EndTouch(kWalkingThumb, centre);
    }
  }
  void FeedLook(Vector2 turn, float /*frameSeconds*/) override {
    // The first frame of a turn only lays the thumb down; after that a turn of 5 degrees moves it
    // 20 pixels. Once the swipe has reached its longest, or no turn is wanted, the thumb is
    // lifted, and a later turn starts again from kSwipeStart.
    if (turn != Vector2() && (!swipe_ || swipe_->Length() < kLongestSwipe)) {
      swipe_ = swipe_ ? *swipe_ + turn * kPixelsPerDegree : Vector2();
      TheInput().SetTouch(kLookingThumb, kSwipeStart + *swipe_);
    } else if (const auto ended = std::exchange(swipe_, std::nullopt)) {
      TheInput().EndTouch(kLookingThumb, kSwipeStart + *ended);
    }
  }
  void FeedAction(Action action, bool down) override {
    const Vector2 centre = CentreOf(Scene::Find(BindingOf(action).touchControl));
    if (down) {
      TheInput().SetTouch(static_cast<int>(action), centre);
    } else {
      TheInput().EndTouch(static_cast<int>(action), centre);
    }
  }
  void FeedReach(const SceneObject& button) override {
    const Vector2 centre = engine::PlacementOf(button)->center();
    TheInput().SetTouch(kMenuFinger, centre);
    TheInput().EndTouch(kMenuFinger, centre);
  }

  bool walking_ = false;
  std::optional<Vector2> swipe_;  // how far the looking thumb has come
};

}  // namespace

std::unique_ptr<Hands> Hands::On(Device device) {
  if (device == Device::Gamepad) return std::make_unique<Gamepad>();
  if (device == Device::Touchscreen) return std::make_unique<Touchscreen>();
  return std::make_unique<KeyboardAndMouse>();
}

// Grants a press and bars the next one for the interval. Unscaled time lets presses go on while
// the game's time stands still, as menus need.
bool Hands::TakeTap() {
  if (Time::unscaledNow() < nextTapAt_) return false;
  nextTapAt_ = Time::unscaledNow() + kTapInterval;
  return true;
}

void Hands::Tap(Action action) {
  if (TakeTap()) Hold(action);
}

void Hands::ReachFor(const SceneObject& button) {
  // Visibility is tested first, so a button that is not on the screen does not use up the
  // interval.
  if (engine::IsShownOnScreen(button) && TakeTap()) FeedReach(button);
}

void Hands::Feed(float frameSeconds) {
  FeedWalk(std::exchange(walk_, {}));
  const Vector2 look = std::exchange(look_, {});
  // Shortens a wide turn but keeps its direction. What is cut off is lost, so a caller who still
  // wants it has to ask again in the next frame.
  FeedLook(look.Normalized() * std::min(look.Length(), kFastestLook * frameSeconds), frameSeconds);
  for (int i = 0; i < kActionCount; ++i) {
    // Only changes are passed on: an action wanted in two frames running stays down, and one no
    // longer wanted is released.
    if (wanted_[i] != held_[i]) FeedAction(static_cast<Action>(i), wanted_[i]);
  }
  held_ = std::exchange(wanted_, {});
}

}  // namespace game::play
