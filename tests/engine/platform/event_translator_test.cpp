/*
 * Feeds SDL events and virtual gamepads through the translator and checks what Input then reports.
 * Each test queues events or sets gamepad state, translates the waiting events and steps the
 * world, since Input is read after that step. The tests centre on what must be released or kept
 * when a device, a finger or the window's focus goes away, and on how SDL's coordinates and keys
 * are turned into the engine's.
 */
#include "engine/platform/event_translator.h"

#include "engine/input/input.h"
#include "engine/platform/sdl_keys.h"
#include "support/world_test.h"

namespace engine {
namespace {

class EventTranslatorTest : public WorldTest {
 protected:
  static Input& input() { return World::Service<Input>(); }

  void TranslateAndStep() {
    // Translation comes first, so that the step which follows works with the new events.
    translator_.TranslateWaitingEvents();
    Step();
  }

  // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative number on
  // failure.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

  /// Plugs in a virtual gamepad and answers its device index.
  static int Attach() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  }
  // SDL finds only joysticks that have been opened, so a frame must be translated between Attach
  // and the first use of this.
  static SDL_Joystick* Of(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }

 private:
  EventTranslator translator_;
};

TEST_F(EventTranslatorTest, AGamepadIsPluggedInPlayedAndPulledOut) {
  // Takes in gamepads that are already connected, so that the count below is a steady starting
  // point.
  TranslateAndStep();
  const int gamepadsBefore = input().CountDevices(DeviceKind::Gamepad);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  TranslateAndStep();
  ASSERT_EQ(input().CountDevices(DeviceKind::Gamepad), gamepadsBefore + 1);

  SDL_Joystick* gamepad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  // SDL's stick axes grow downwards, so the minimum is a full push up and reads as +1. The values
  // set here reach the translator when SDL next updates its joysticks.
  SDL_JoystickSetVirtualAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(gamepad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
  SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
  TranslateAndStep();
  EXPECT_FLOAT_EQ(input().Axis("Vertical"), 1);
  EXPECT_TRUE(input().ButtonWentDown("Jump"));
  EXPECT_TRUE(input().IsButtonHeld("Aim"));
  EXPECT_TRUE(input().IsKeyHeld(KeyCode::GamepadLeft));

  // The stick, trigger and buttons are still pressed as the pad goes; no release is set for any of
  // them, yet all must read as let go.
  SDL_JoystickDetachVirtual(index);
  TranslateAndStep();
  EXPECT_EQ(input().CountDevices(DeviceKind::Gamepad), gamepadsBefore);
  EXPECT_EQ(input().Axis("Vertical"), 0);
  EXPECT_FALSE(input().anyKeyHeld());
}

TEST_F(EventTranslatorTest, UnpluggingOneGamepadLeavesWhatTheOtherHolds) {
  const int first = Attach();
  TranslateAndStep();
  const int second = Attach();
  TranslateAndStep();
  SDL_JoystickSetVirtualAxis(Of(first), SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(Of(first), SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
  SDL_JoystickSetVirtualButton(Of(first), SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  // Both pads hold A but only the second holds X, so unplugging it must release X and keep Jump.
  SDL_JoystickSetVirtualButton(Of(second), SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(Of(second), SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  TranslateAndStep();
  ASSERT_TRUE(input().IsButtonHeld("Jump") && input().IsButtonHeld("Aim"));
  ASSERT_TRUE(input().IsKeyHeld(KeyCode::GamepadWest));

  // Taking out the later pad leaves the device index of the first unchanged; removing the first
  // would shift the other's.
  SDL_JoystickDetachVirtual(second);
  TranslateAndStep();
  // After a second frame the checks see the state that lasts, not just the frame of the removal.
  TranslateAndStep();
  EXPECT_FLOAT_EQ(input().Axis("Vertical"), 1);
  EXPECT_TRUE(input().IsButtonHeld("Jump"));
  EXPECT_TRUE(input().IsButtonHeld("Aim"));
  EXPECT_FALSE(input().IsKeyHeld(KeyCode::GamepadWest)) << "only the unplugged pad held it";

  SDL_JoystickSetVirtualButton(Of(first), SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  TranslateAndStep();
  EXPECT_FALSE(input().IsButtonHeld("Jump"));
  SDL_JoystickDetachVirtual(first);
  TranslateAndStep();
  EXPECT_EQ(input().Axis("Vertical"), 0);
  EXPECT_FALSE(input().anyKeyHeld());
}

TEST_F(EventTranslatorTest, TheStrongestPushOfAnyGamepadMovesTheStick) {
  const int first = Attach();
  const int second = Attach();
  TranslateAndStep();
  SDL_JoystickSetVirtualAxis(Of(first), SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualButton(Of(first), SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(Of(second), SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  TranslateAndStep();
  // About 3% of full travel: it must neither register nor take the stick from the first pad, which
  // holds it fully up.
  SDL_JoystickSetVirtualAxis(Of(second), SDL_CONTROLLER_AXIS_LEFTX, 1000);  // a resting stick's jitter
  SDL_JoystickSetVirtualButton(Of(second), SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  TranslateAndStep();
  EXPECT_FLOAT_EQ(input().Axis("Vertical"), 1);
  EXPECT_FLOAT_EQ(input().Axis("Horizontal"), 0);
  EXPECT_TRUE(input().IsButtonHeld("Jump")) << "the first pad still holds it";

  // The first pad is now at half and the second at full, so the second supplies both axes:
  // Vertical drops to 0 instead of keeping the first pad's half push.
  SDL_JoystickSetVirtualAxis(Of(first), SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN / 2);
  SDL_JoystickSetVirtualAxis(Of(second), SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
  TranslateAndStep();
  EXPECT_FLOAT_EQ(input().Axis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(input().Axis("Vertical"), 0);
  // Once the second stick is centred, the first pad's half push counts again though it sent
  // nothing new.
  SDL_JoystickSetVirtualAxis(Of(second), SDL_CONTROLLER_AXIS_LEFTX, 0);
  TranslateAndStep();
  EXPECT_FLOAT_EQ(input().Axis("Horizontal"), 0);
  EXPECT_GT(input().Axis("Vertical"), 0.3F);
  SDL_JoystickDetachVirtual(second);
  SDL_JoystickDetachVirtual(first);
  TranslateAndStep();
}

TEST_F(EventTranslatorTest, AKeyComesUpAsWhatItWentDownAsThoughTheLayoutChanged) {
  Push({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = SDL_SCANCODE_W, .sym = SDLK_w}}});
  TranslateAndStep();
  ASSERT_TRUE(input().IsKeyHeld(KeyCode::W));
  // The same physical key now carries another symbol. Looked up afresh, the release would be for Z
  // and W would stay held, so it has to be matched by scancode.
  Push({.key = {.type = SDL_KEYUP, .state = SDL_RELEASED, .keysym = {.scancode = SDL_SCANCODE_W, .sym = SDLK_z}}});
  TranslateAndStep();
  TranslateAndStep();
  EXPECT_FALSE(input().IsKeyHeld(KeyCode::W));
  EXPECT_FALSE(input().anyKeyHeld());
}

TEST_F(EventTranslatorTest, AFingerIsATouchAndNotAlsoAClick) {
  Push({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 4, .x = 0.25F, .y = 0.25F}});
  // SDL marks the mouse events it makes up from touches with this id; they must be dropped, or one
  // finger would count twice.
  Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .which = SDL_TOUCH_MOUSEID, .button = SDL_BUTTON_LEFT}});
  TranslateAndStep();
  ASSERT_EQ(input().touches().size(), 1U);
  // Finger positions are fractions from the top left. In a 1280 by 720 window that gives 0.25 *
  // 1280 = 320 and, counted from the bottom, 0.75 * 720 = 540.
  EXPECT_EQ(input().touches()[0].position, Vector2(320, 540));
  EXPECT_FALSE(input().IsKeyHeld(KeyCode::Mouse0));
  EXPECT_TRUE(input().touchInUse());
  EXPECT_EQ(input().CountDevices(DeviceKind::Touchscreen), 1);

  Push({.tfinger = {.type = SDL_FINGERUP, .touchId = 1, .fingerId = 4}});
  Push({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W, .sym = SDLK_w}}});
  TranslateAndStep();
  // A lifted finger stays in the list for the frame in which it ends. The key pressed in that
  // frame is what turns touchInUse off.
  EXPECT_TRUE(input().touches().at(0).ended);
  EXPECT_FALSE(input().touchInUse());
}

// The lifts and releases that happen while the window is away never reach it.
TEST_F(EventTranslatorTest, LosingFocusOrBeingMinimisedLetsGoOfTheFingers) {
  for (const Uint8 windowEvent : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(static_cast<int>(windowEvent));
    Push({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 4, .x = 0.25F, .y = 0.25F}});
    TranslateAndStep();
    ASSERT_EQ(input().touches().size(), 1U);

    Push({.window = {.type = SDL_WINDOWEVENT, .event = windowEvent}});
    TranslateAndStep();
    // The finger stays listed for one more frame, ended and cancelled at its last position, and is
    // gone in the next.
    ASSERT_EQ(input().touches().size(), 1U);
    EXPECT_TRUE(input().touches()[0].ended);
    EXPECT_TRUE(input().touches()[0].cancelled);
    EXPECT_EQ(input().touches()[0].position, Vector2(320, 540));
    TranslateAndStep();
    EXPECT_TRUE(input().touches().empty());

    // The screen numbers the next finger as it did the lost one.
    Push({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 4, .x = 0.75F, .y = 0.75F}});
    TranslateAndStep();
    ASSERT_EQ(input().touches().size(), 1U);
    EXPECT_TRUE(input().touches()[0].began);
    Push({.tfinger = {.type = SDL_FINGERUP, .touchId = 1, .fingerId = 4}});
    TranslateAndStep();
    // The first frame reports the lift and the second clears it, so that the next window event
    // starts without touches.
    TranslateAndStep();
  }
}

// A screen unplugged mid-touch sends no lift, and may number its next finger as the lost one.
TEST_F(EventTranslatorTest, AFingerLandingUnderANumberStillDownEndsTheOldOneFirst) {
  Push({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 4, .x = 0.25F, .y = 0.25F}});
  std::string seen;
  for (int frame = 0; frame < 3; ++frame) {
    // The second landing comes in frame 1 with no lift before it. That frame reports only the old
    // finger's end, and the new one begins in frame 2, at 0.75 * 1280 = 960.
    if (frame == 1) Push({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 4, .x = 0.75F, .y = 0.75F}});
    TranslateAndStep();
    for (const Touch& touch : input().touches()) {
      seen += fmt::format("{}{}{} ", touch.position.x, touch.began ? "v" : "", touch.ended ? "^" : "");
    }
  }
  EXPECT_EQ(seen, "320v 320^ 960v ");
}

TEST_F(EventTranslatorTest, ThePointerCountsFromTheBottomLeftAndAMoveUpIsPositive) {
  // Pixel rows count down from 0, so y = 20 becomes 720 - 1 - 20 = 699. A negative yrel is a move
  // up and must come out positive.
  Push({.motion = {.type = SDL_MOUSEMOTION, .x = 100, .y = 20, .xrel = 3, .yrel = -4}});
  TranslateAndStep();
  EXPECT_EQ(input().pointerPosition(), Vector2(100, 699));
  EXPECT_GT(input().Axis("Mouse X"), 0);
  EXPECT_GT(input().Axis("Mouse Y"), 0);
}

// Another mouse, a gamepad's cursor say, may have moved the one pointer since: the real mouse's press and release
// take it back to where that mouse is.
TEST_F(EventTranslatorTest, TheRealMousesButtonsWorkWhereThatMouseIs) {
  const auto cursor = std::make_shared<MouseDevice>("VirtualMouse");
  input().AddDevice(cursor);
  Push({.motion = {.type = SDL_MOUSEMOTION, .x = 100, .y = 20}});
  TranslateAndStep();
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    // Moves the shared pointer away before both press and release, so that each has to bring it
    // back by its own coordinates.
    cursor->SetPosition({500, 500});
    TranslateAndStep();
    ASSERT_EQ(input().pointerPosition(), Vector2(500, 500));
    Push({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = 100, .y = 20}});
    TranslateAndStep();
    EXPECT_EQ(input().pointerPosition(), Vector2(100, 699)) << type;
  }
  input().RemoveDevice(*cursor);
}

TEST_F(EventTranslatorTest, ClosingTheWindowQuits) {
  Push({.type = SDL_QUIT});
  TranslateAndStep();
  EXPECT_TRUE(world().quitRequested());
}

TEST(SdlKeysTest, AKeyIsWhatIsPrintedOnItElseWhatItsPlaceHolds) {
  constexpr SDL_Keycode kGreekSigma = 0x3C2;
  // The printed symbol wins: A in the place of Q is A. Sigma has no key code, so its place decides
  // and gives W. Mute is known by neither and becomes None.
  const std::vector<std::pair<SDL_Keysym, KeyCode>> cases = {{{SDL_SCANCODE_Q, SDLK_a}, KeyCode::A},
                                                             {{SDL_SCANCODE_W, kGreekSigma}, KeyCode::W},
                                                             {{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}, KeyCode::Escape},
                                                             {{SDL_SCANCODE_KP_9, SDLK_KP_9}, KeyCode::Keypad9},
                                                             {{SDL_SCANCODE_F12, SDLK_F12}, KeyCode::F12},
                                                             {{SDL_SCANCODE_MUTE, SDLK_MUTE}, KeyCode::None}};
  for (const auto& [key, expected] : cases) EXPECT_EQ(KeyOfKeyboard(key), expected) << key.scancode;
}

}  // namespace
}  // namespace engine
