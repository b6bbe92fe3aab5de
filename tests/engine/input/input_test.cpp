/*
 * Tests the Input service from raw device state up to the buttons, axes, touches and cursor that a
 * game reads. Calls such as SetKey or SetStick only note a change; the next frame, run by Step or
 * RunFrame, takes it in, and it then stays fixed for that frame. Tests therefore set, step and
 * read, in that order. Those that need their own bindings install a map with UseAssets before they
 * first touch the service, since the map is read when it is created.
 */
#include "engine/input/input.h"

#include "engine/core/json.h"
#include "engine/scene/component_type.h"
#include "support/world_test.h"

namespace engine {
namespace {

/// Reads one key in each hook of a frame and at its end: v went down, ^ went up, . neither.
class KeyWatcher : public Script {
 public:
  SETTINGS_OF(KeyWatcher);

  void OnPhysicsStep() override { Read(); }
  void OnFrame() override {
    Read();
    // Starts a new routine every frame; each one reads once and finishes.
    StartRoutine(ReadAtTheEnd());
  }
  void OnLateFrame() override { Read(); }

  std::string seen;

 private:
  Routine ReadAtTheEnd() {
    co_await WaitEndOfFrame();
    Read();
    // The end of the frame is the last read, so a space here closes the frame's group of letters.
    seen += ' ';
  }
  void Read() {
    const Input& input = World::Service<Input>();
    seen += input.KeyWentDown(KeyCode::F) ? 'v' : input.KeyWentUp(KeyCode::F) ? '^' : '.';
  }
};
REGISTER_COMPONENT(KeyWatcher);

// Data stores keys as plain numbers, so renumbering the enum would change what saved bindings
// mean. The printable keys listed have their character codes, with letters in lower case.
TEST(KeyCodeTest, HasTheNumbersThatDataAndScriptsRelyOn) {
  const std::pair<KeyCode, int> codes[] = {{KeyCode::None, 0},    {KeyCode::Return, 13},  {KeyCode::Escape, 27},
                                           {KeyCode::Space, ' '}, {KeyCode::Digit0, '0'}, {KeyCode::Digit9, '9'},
                                           {KeyCode::A, 'a'},     {KeyCode::F, 'f'},      {KeyCode::Z, 'z'},
                                           {KeyCode::Slash, '/'}, {KeyCode::Tilde, '~'},  {KeyCode::KeypadEnter, 271},
                                           {KeyCode::End, 279},   {KeyCode::Mouse0, 323}, {KeyCode::Mouse1, 324}};
  for (const auto& [key, number] : codes) EXPECT_EQ(static_cast<int>(key), number) << number;
}

// Gives tests short access to the service and a way to record one key over several frames.
class InputTest : public WorldTest {
 protected:
  static Input& input() { return World::Service<Input>(); }

  /// One letter a frame: v went down, h still held, ^ went up, . idle.
  std::string Watch(KeyCode key, int frames) {
    std::string seen;
    for (int i = 0; i < frames; ++i) {
      Step();
      // The changes are asked about before the held state, because a key that has just gone down
      // is held as well and would otherwise show as h.
      seen += input().KeyWentDown(key) ? 'v' : input().KeyWentUp(key) ? '^' : input().IsKeyHeld(key) ? 'h' : '.';
    }
    return seen;
  }
};

TEST_F(InputTest, AKeyChangesAtTheStartOfAFrameAndOnlyOnceInIt) {
  for (const KeyCode key : {KeyCode::F, KeyCode::Mouse1, KeyCode::GamepadSouth}) {
    input().SetKey(key, true);
    // Nothing is visible until the next frame begins.
    EXPECT_FALSE(input().IsKeyHeld(key));
    EXPECT_EQ(Watch(key, 2), "vh");
    EXPECT_TRUE(input().anyKeyHeld());

    input().SetKey(key, true);  // the keyboard's repeat
    EXPECT_EQ(Watch(key, 1), "h");
    input().SetKey(key, false);
    EXPECT_EQ(Watch(key, 2), "^.");
    EXPECT_FALSE(input().anyKeyHeld());

    // Ten taps before a single frame come out as two, each with its own frame for down and for up;
    // the others are dropped.
    for (int tap = 0; tap < 10; ++tap) {
      input().SetKey(key, true);
      input().SetKey(key, false);
    }
    EXPECT_EQ(Watch(key, 5), "v^v^.") << "quick taps count, but do not pile up";
  }
}

TEST_F(InputTest, WentDownAndWentUpHoldForTheWholeFrame) {
  KeyWatcher& watcher = SceneObject::Create("Watcher").AddComponent<KeyWatcher>();
  // The small extra keeps rounding from losing the second physics step. A frame thus gives five
  // letters: two physics steps, OnFrame, OnLateFrame and the end of the frame.
  const double twoSteps = 2 * Time::physicsStep() + 1e-6;
  for (const bool down : {true, false}) {
    input().SetKey(KeyCode::F, down);
    world().RunFrame(twoSteps);
  }
  world().RunFrame(twoSteps);
  EXPECT_EQ(watcher.seen, "vvvvv ^^^^^ ..... ");
}

TEST_F(InputTest, WhatIsNoKeyOrNameReadsAsIdle) {
  // Codes outside the key range must be ignored rather than used as an index, and None can never
  // be held.
  for (const int code : {0, -5, 100000}) input().SetKey(static_cast<KeyCode>(code), true);
  input().SetButton("", true);
  Step();
  for (const int code : {0, -5, 100000}) EXPECT_FALSE(input().IsKeyHeld(static_cast<KeyCode>(code)));
  for (const char* name : {"", "Teleport"}) {
    EXPECT_FALSE(input().IsKnown(name));
    EXPECT_FALSE(input().IsButtonHeld(name));
    EXPECT_EQ(input().Axis(name), 0);
  }
  EXPECT_FALSE(input().anyKeyHeld());
}

TEST_F(InputTest, TheShippedMapHasEveryNameThatTheToolkitUses) {
  for (const char* name :
       {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "RightStickHorizontal", "RightStickVertical",
        "Mouse ScrollWheel", "Move", "Walk", "Sprint", "Dodge", "Aim", "Jump", "Look", "Interact", "Pause"}) {
    EXPECT_TRUE(input().IsKnown(name)) << name;
  }
}

TEST_F(InputTest, AButtonIsHeldUntilItsLastSourceLetsGoAndReadsAsAnAxis) {
  input().SetKey(KeyCode::Space, true);
  Step();
  EXPECT_TRUE(input().ButtonWentDown("Jump"));
  EXPECT_EQ(input().Axis("Jump"), 1);

  input().SetButton("Jump", true);
  // The key lets go in the same frame in which SetButton takes over, so the button stays held
  // throughout and does not go down a second time.
  input().SetKey(KeyCode::Space, false);
  Step();
  EXPECT_TRUE(input().IsButtonHeld("Jump"));
  EXPECT_FALSE(input().ButtonWentDown("Jump"));
  EXPECT_TRUE(input().anyKeyHeld());

  input().SetButton("Jump", false);
  Step();
  EXPECT_TRUE(input().ButtonWentUp("Jump"));
}

TEST_F(InputTest, TheStrongestPushOnAnAxisWins) {
  const auto horizontal = [&] { return Step(), input().Axis("Horizontal"); };
  input().SetStick(Stick::Left, {0.15F, 0});
  EXPECT_EQ(horizontal(), 0) << "inside the dead zone";
  // Past the dead zone the rest is stretched to the full range: with a zone of 0.2, a push of 0.6
  // gives (0.6 - 0.2) / 0.8 = 0.5.
  input().SetStick(Stick::Left, {0.6F, 0});
  EXPECT_NEAR(horizontal(), 0.5F, 1e-5F);
  // Strength is compared without the sign, so -0.75 beats the stick's 0.5. The value stays set in
  // later frames and wins again once the two keys cancel to 0.
  input().SetAxis("Horizontal", -0.75F);
  EXPECT_EQ(horizontal(), -0.75F);
  input().SetKey(KeyCode::D, true);
  EXPECT_EQ(horizontal(), 1);
  input().SetKey(KeyCode::LeftArrow, true);
  EXPECT_EQ(horizontal(), -0.75F) << "opposite keys cancel";
}

TEST_F(InputTest, MotionLastsOneFrameAndAStickLooksRoundAtOneRateAtAnyFrameRate) {
  UseAssets({{"Input/InputMap.json", R"({"type": "InputMap", "bindings": [
      {"name": "Turn", "analog": [{"control": "MouseX", "scale": 0.5}]},
      {"name": "Zoom", "analog": [{"control": "Wheel"}]},
      {"name": "Look", "analog": [{"control": "RightStickY", "scale": 10, "perSecond": true}]}]})"}});
  // Movements within a frame add up: x is 4 + 2 = 6, scaled by 0.5 to 3, and AddToAxis brings Turn
  // to 4.
  input().systemMouse().AddDelta({4, 0});
  input().systemMouse().AddDelta({2, 9});
  input().AddToAxis("Turn", 1);
  input().systemMouse().AddScroll({0, -1});
  input().SetStick(Stick::Right, {0, 1});
  world().RunFrame(0.1);
  EXPECT_EQ(input().Axis("Turn"), 4);
  EXPECT_EQ(input().Axis("Zoom"), -1);
  // A perSecond control is multiplied by the frame's length: 10 * 0.1 gives 1, and the frame of
  // 0.05 below gives 0.5. The stick keeps its position between frames, while mouse motion and
  // wheel start again from 0.
  EXPECT_FLOAT_EQ(input().Axis("Look"), 1);

  world().RunFrame(0.05);
  EXPECT_EQ(input().Axis("Turn"), 0);
  EXPECT_EQ(input().Axis("Zoom"), 0);
  EXPECT_FLOAT_EQ(input().Axis("Look"), 0.5F);
}

TEST_F(InputTest, AMapThatBindsANameTwiceIsRefused) {
  UseAssets({{"Input/InputMap.json", R"({"type": "InputMap", "bindings": [{"name": "Jump"}, {"name": "Jump"}]})"}});
  // Passes the function itself, so that the service is created, and the map read, inside the
  // matcher that expects the exception.
  EXPECT_THAT(input, testing::ThrowsMessage<DataError>(testing::HasSubstr("bindings[1]: \"Jump\" is bound twice")));
}

TEST_F(InputTest, FingersAreTrackedApartAndPressNoMouseButton) {
  input().SetTouch(7, {10, 10});
  Step();
  input().SetTouch(7, {15, 10});
  input().SetTouch(8, {500, 300});
  Step();
  ASSERT_EQ(input().touches().size(), 2U);
  // The delta is measured per finger from the frame before, from x 10 to 15, and the pointer goes
  // to the finger that touched last.
  EXPECT_EQ(input().touches()[0].delta, Vector2(5, 0));
  EXPECT_FALSE(input().touches()[0].began);
  EXPECT_TRUE(input().touches()[1].began);
  EXPECT_EQ(input().pointerPosition(), Vector2(500, 300));
  EXPECT_TRUE(input().touchInUse());
  EXPECT_FALSE(input().IsKeyHeld(KeyCode::Mouse0));
}

TEST_F(InputTest, TwoTapsWithinOneFrameEachBeginAndEnd) {
  // Both taps use finger 0, so the second must wait for the first to end. Every begin and end gets
  // its own frame, four in all, and the fifth shows no touch.
  for (const float x : {1.0F, 2.0F}) {
    input().SetTouch(0, {x, 0});
    input().EndTouch(0, {x, 0});
  }
  std::string seen;
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    for (const Touch& touch : input().touches()) {
      seen += fmt::format("{}{}{}", touch.position.x, touch.began ? "v" : "", touch.ended ? "^" : "");
    }
    seen += " ";
  }
  EXPECT_EQ(seen, "1v 1^ 2v 2^  ");
}

TEST_F(InputTest, AFreedCursorDoesNotFightAndReturnsToWhatTheGameAskedFor) {
  input().SetCursorLock(CursorLock::Locked);
  input().SetCursorVisible(false);
  // Freeing the cursor overrides the lock and the hidden state without forgetting them, and keeps
  // mouse presses from the game's buttons.
  input().SetCursorFreed(true);
  input().MovePointer({5, 5});
  input().SetKey(KeyCode::Mouse0, true);
  Step();
  EXPECT_FALSE(input().IsButtonHeld("Attack"));
  EXPECT_EQ(input().cursorLock(), CursorLock::None);
  EXPECT_TRUE(input().cursorVisible());
  EXPECT_EQ(input().pointerPosition(), Vector2(5, 5));

  input().SetCursorFreed(false);
  Step();
  // The mouse button was held all along and reaches the game as soon as the cursor is no longer
  // freed.
  EXPECT_TRUE(input().IsButtonHeld("Attack"));
  EXPECT_EQ(input().cursorLock(), CursorLock::Locked);
  EXPECT_FALSE(input().cursorVisible());
  EXPECT_EQ(input().pointerPosition(), Vector2(640, 360));
}

TEST_F(InputTest, AnOpenMenuHasTheKeysSticksAndWheelUntilThoseHeldAsItClosesAreLetGo) {
  const auto reads = [&] {
    // Each pair shows what the game reads and then what the interface reads, for Jump, Pause and
    // Vertical.
    return fmt::format("{:d}{:d} {:d}{:d} {:g}{:g}", input().IsButtonHeld("Jump"),
                       input().IsInterfaceButtonHeld("Jump"), input().IsButtonHeld("Pause"),
                       input().IsInterfaceButtonHeld("Pause"), input().Axis("Vertical"),
                       input().InterfaceAxis("Vertical"));
  };
  input().SetMenuOpen(true);
  input().SetKey(KeyCode::GamepadSouth, true);
  input().SetKey(KeyCode::Escape, true);
  input().SetStick(Stick::Left, {0, 1});
  input().systemMouse().AddScroll({0, 1});
  Step();
  // The open menu takes Jump and the stick from the game, but Pause still reaches both.
  EXPECT_EQ(reads(), "01 11 01");
  EXPECT_TRUE(input().anyKeyHeld());
  EXPECT_EQ(input().Axis("Mouse ScrollWheel"), 0);
  EXPECT_EQ(input().InterfaceAxis("Mouse ScrollWheel"), 1);

  input().SetMenuOpen(false);
  // After two frames Jump is still kept from the game, because its key was down when the menu
  // closed. Without that, the press that closes a menu would also make the player jump.
  Step(2);
  EXPECT_EQ(reads(), "01 11 11") << "a stick is no press";

  // Letting go for a frame ends the hold-back, so the next press counts for the game.
  input().SetKey(KeyCode::GamepadSouth, false);
  Step();
  input().SetKey(KeyCode::GamepadSouth, true);
  Step();
  EXPECT_TRUE(input().ButtonWentDown("Jump"));
}

}  // namespace
}  // namespace engine
