/*
 * Runs the game in a real X11 window on a virtual display and drives it from outside with xdotool,
 * or with a virtual SDL gamepad. A callback that the game runs in its frames gives a gesture once
 * and then waits, frame by frame, until the game has seen it, before it moves on to the next. The
 * environment variables must be set before the game opens its window, so the display object stands
 * ahead of the run in both tests.
 */
#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "program_fixture.h"
#include "support/environment_variable.h"
#include "virtual_display.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace game {
namespace {

using engine::EnvironmentVariable;
using engine::KeyCode;
using engine::Vector2;
using engine::World;

/// What xdotool does to the window, and what the game must then see in some frame.
struct Gesture {
  // The arguments for xdotool; when empty, nothing is run and only the condition counts.
  std::string command;
  // Asked once a frame until it holds. It may also act, as the one that locks the cursor does.
  std::function<bool()> isSeen;
};

engine::Input& input() { return World::Service<engine::Input>(); }

/// A real window, on a display of its own, with no sound.
struct WindowOnAVirtualDisplay {
  // Members are built in the order of their declaration, and the next one reads this one's name,
  // so the display must stay first. It is also destroyed last, after the variables that point to
  // it.
  const VirtualDisplay display;
  const EnvironmentVariable onOurDisplay{"DISPLAY", display.name().c_str()};
  const EnvironmentVariable onX{"SDL_VIDEODRIVER", "x11"};
  const EnvironmentVariable silent{"SDL_AUDIODRIVER", "dummy"};
};

const Witness& witness() { return *engine::Scene::FindComponent<Witness>(); }

std::vector<Gesture> Gestures() {
  // With --sync xdotool waits until a window of exactly this title exists; %1 in the commands that
  // follow stands for the window found.
  const std::string find = "search --sync --name '^Tarq$' ";
  // The first call locks the cursor and answers false, a later one answers true. So at least one
  // frame passes under the lock before the next gesture moves the mouse.
  const auto lockCursor = [] {
    const bool wasLocked = input().cursorLock() == engine::CursorLock::Locked;
    input().SetCursorLock(engine::CursorLock::Locked);
    return wasLocked;
  };
  // The order matters, since a gesture builds on the state that earlier ones left. The window is
  // 180 high and the game counts y upwards, so 20 from the top is 180 - 1 - 20 = 159. The click
  // that follows lands at that point and adds 10. The button released while the window is hidden
  // must not count as held once the window is back.
  return {
      {find + "windowfocus --sync mousemove --window %1 30 20",
       [] { return input().pointerPosition() == Vector2(30, 159); }},
      {"click 1", [] { return witness().count == 10; }},
      {"key f", [] { return witness().frameOfF > 0; }},
      {"keydown w keydown Shift_L", [] { return witness().vertical == 1 && input().IsButtonHeld("Sprint"); }},
      {"keyup w keyup Shift_L", [] { return !input().anyKeyHeld(); }},
      {"click 3", [] { return input().KeyWentUp(KeyCode::Mouse1); }},
      {"click 4", [] { return input().Axis("Mouse ScrollWheel") > 0; }},
      {"mousedown 1", [] { return input().IsKeyHeld(KeyCode::Mouse0); }},
      {find + "windowunmap --sync %1", [] { return true; }},
      {"mouseup 1", [] { return true; }},
      {find + "windowmap --sync %1 windowfocus --sync %1", [] { return !input().IsKeyHeld(KeyCode::Mouse0); }},
      {find + "windowsize %1 400 300", [] { return World::Service<engine::Screen>().size() == Vector2(400, 300); }},
      {"", lockCursor},
      {"mousemove_relative -- 40 -20",
       [] {
         // The move of -20 goes up the screen, which the game counts as positive. While locked,
         // the pointer reads as the centre of the 400 by 300 window.
         return input().Axis("Mouse X") > 0 && input().Axis("Mouse Y") > 0 &&
                input().pointerPosition() == Vector2(200, 150);
       }},
  };
}

TEST_F(ProgramTest, TheRealWindowTakesKeysAndMouseAndFollowsItsSize) {
#ifdef __SANITIZE_ADDRESS__
  // With a real window, D-Bus and the graphics driver keep a few blocks that they lose when SDL unloads them.
  const __lsan::ScopedDisabler notOurLeaks;
#endif
  const WindowOnAVirtualDisplay window;

  const std::vector<Gesture> gestures = Gestures();
  // Points into the list above, which therefore has to outlive the run.
  auto gesture = gestures.begin();
  bool made = false;
  const auto play = [&] {
    // The exchange lets the command run in the gesture's first frame only; later frames just ask
    // whether it was seen. A failed ASSERT leaves this callback, not the test.
    if (!std::exchange(made, true) && !gesture->command.empty()) {
      ASSERT_EQ(std::system(("xdotool " + gesture->command).c_str()), 0) << gesture->command;
    }
    if (!gesture->isSeen()) return;
    made = false;
    if (++gesture == gestures.end()) engine::Application::Quit();
  };
  // A gesture that is not seen holds up the rest until the 20 seconds are over, and the last check
  // then names it.
  const Outcome outcome = Run({"--size", "320x180", "--fps", "60", "--seconds", "20"}, play);

  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.problems, testing::IsEmpty());
  // The message is built only when the check fails, that is when the iterator still points at a
  // gesture.
  EXPECT_TRUE(gesture == gestures.end()) << "the game did not see: xdotool " << gesture->command;
}

// The training yard shows the gamepad's controls from its first frame when a pad was plugged in at launch.
TEST_F(ProgramTest, AGamepadPluggedInBeforeTheStartIsSeenByTheFirstScene) {
#ifdef __SANITIZE_ADDRESS__
  const __lsan::ScopedDisabler notOurLeaks;
#endif
  const WindowOnAVirtualDisplay window;
  // The test holds the joystick subsystem itself, so that the virtual pad exists before the game
  // starts and stays until it is detached below.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(pad, 0) << SDL_GetError();

  const std::string scene = folder_.Write("yard.json", R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "PadMap"}, {"name": "KeyMap"},
      {"name": "Help", "components": [{"type": "KeyMapIdenticator", "GamePadMap": "PadMap", "KeyboardMap": "KeyMap"}]}]})");
  // Both start as the opposite of what is expected, so a run whose callback is not reached fails.
  bool padMapShown = false;
  bool keyMapShown = true;
  const Outcome outcome = Run({"--scene", scene, "--size", "320x180", "--fps", "60", "--seconds", "5"}, [&] {
    // Finding a map by name stands for its being shown. The run quits at the end of the first
    // callback, so no later frame can put the maps right.
    padMapShown = static_cast<bool>(engine::Scene::Find("PadMap"));
    keyMapShown = static_cast<bool>(engine::Scene::Find("KeyMap"));
    engine::Application::Quit();
  });
  SDL_JoystickDetachVirtual(pad);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);

  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.problems, testing::IsEmpty());
  EXPECT_TRUE(padMapShown);
  EXPECT_FALSE(keyMapShown);
}

}  // namespace
}  // namespace game
