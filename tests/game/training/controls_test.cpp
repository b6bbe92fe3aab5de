#include <sstream>

#include "engine/ui/text.h"
#include "training_fixture.h"

namespace game {
namespace {

using enum KeyCode;

class ControlsTest : public TrainingTest {
 protected:
  /// The lines of a list of the controls page, each an input and its action.
  static std::vector<std::pair<std::string, std::string>> Rows(std::string_view list) {
    std::istringstream inputs(ComponentOf<engine::Text>(std::string(list) + "/Inputs").text);
    std::istringstream actions(ComponentOf<engine::Text>(std::string(list) + "/Actions").text);
    std::vector<std::pair<std::string, std::string>> rows;
    std::string input;
    std::string action;
    while (std::getline(inputs, input) && std::getline(actions, action)) rows.emplace_back(input, action);
    return rows;
  }
  static std::string ActionOf(std::string_view list, std::string_view input) {
    for (const auto& [in, action] : Rows(list)) {
      if (in == input) return action;
    }
    return "";
  }
  static std::string InputOf(std::string_view list, std::string_view action) {
    for (const auto& [input, does] : Rows(list)) {
      if (does == action) return input;
    }
    return "";
  }

  /// How far a dodge on this key carries the knight.
  float DodgeOn(KeyCode key) {
    const Vector3 before = Player().position();
    Tap(key, 1);
    return Distance(Player().position(), before);
  }
  /// How fast the knight runs ahead with this key held.
  float SpeedWith(KeyCode key) {
    input().SetKey(key, true);
    Steer(Vector3::Forward());
    RunFor(0.6);
    const Vector3 before = Player().position();
    RunFor(0.5);
    const float speed = Distance(Player().position(), before) / 0.5F;
    input().SetKey(key, false);
    Steer({});
    RunFor(1);
    return speed;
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

// The list names a key as the keyboard shows it; where only one of a pair works, it must say which.
TEST_F(ControlsTest, TheKeyboardsListNamesOnlyTheCtrlAndShiftKeysThatWork) {
  const float dodge = DodgeOn(C);
  const float run = SpeedWith(W);
  ASSERT_GT(dodge, 1);
  ASSERT_GT(SpeedWith(LeftShift), run + 1);
  const bool rightCtrlDodges = DodgeOn(RightControl) > dodge / 2;
  const bool rightShiftSprints = SpeedWith(RightShift) > run + 1;

  Choose({"ControlsButton"});
  EXPECT_THAT(InputOf("KeyboardControls", "Dodge"), testing::HasSubstr(rightCtrlDodges ? "Ctrl" : "left Ctrl"));
  EXPECT_THAT(InputOf("KeyboardControls", "Sprint"), testing::HasSubstr(rightShiftSprints ? "Shift" : "Left Shift"));
}

}  // namespace
}  // namespace game
