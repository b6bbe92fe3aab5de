#include <sstream>

#include "engine/ui/text.h"
#include "training_fixture.h"

namespace game {
namespace {

using enum KeyCode;

class ControlsTest : public TrainingTest {
 protected:
  /// What a list of the controls page gives as the action of that input.
  static std::string ActionOf(std::string_view list, std::string_view input) {
    std::istringstream inputs(ComponentOf<engine::Text>(std::string(list) + "/Inputs").text);
    std::istringstream actions(ComponentOf<engine::Text>(std::string(list) + "/Actions").text);
    std::string in;
    std::string action;
    while (std::getline(inputs, in) && std::getline(actions, action)) {
      if (in == input) return action;
    }
    return "";
  }
};

TEST_F(ControlsTest, TheGamepadsLockOnButtonDoesWhatTheControlsPageSays) {
  PlugInGamepad();
  WalkTo(-4, -1);
  RunFor(1);
  const ObjectHandle nearest = controller().softTarget;
  ASSERT_TRUE(nearest);
  Tap(GamepadRightStick, 0.5);
  EXPECT_EQ(controller().targetObject, nearest);
  Tap(GamepadRightStick, 0.5);
  EXPECT_FALSE(controller().targetObject) << "a second press lets go rather than moving on to the next target";

  Choose({"ControlsButton"});
  ASSERT_TRUE(Shown("GamepadControls"));
  EXPECT_EQ(ActionOf("GamepadControls", "Right stick press"), "Lock on, let go");
  EXPECT_EQ(ActionOf("KeyboardControls", "Tab, X"), "Lock on, next target");
}

}  // namespace
}  // namespace game
