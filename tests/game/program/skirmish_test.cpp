/*
 * Plays a small skirmish scene through scripts, without a window, and judges it by the values that
 * the scripts print. Play runs a script for a number of seconds at 20 frames a second and insists
 * that no problem was reported; HealthAt builds the probes that are strung onto a script.
 */
#include <fmt/core.h>

#include "program_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A player with a dummy in front and, behind a wall, a raider who takes 1 health every 2 seconds once he is near.
class SkirmishTest : public ProgramTest {
 protected:
  std::vector<std::string> Play(std::string_view script, int seconds) const {
    const Outcome outcome = RunScript(script, {"--scene", engine::ProjectPath("tests/data/skirmish.json"), "--fps",
                                               "20", "--seconds", std::to_string(seconds)});
    EXPECT_THAT(outcome.problems, IsEmpty());
    return outcome.Values();
  }

  // The leading comma lets the step follow others in an open list, which the caller closes with
  // "]". The doubled braces are how fmt writes single ones.
  static std::string HealthAt(int time) {
    return fmt::format(R"(, {{"at": {}, "object": "Player", "component": "Tarq_StateManager", "print": "healthTarq"}})",
                       time);
  }
};

TEST_F(SkirmishTest, AKeyPressDefeatsTheTarget) {
  EXPECT_THAT(Play(R"([{"at": 2, "object": "Dummy", "print": "active"}, {"at": 2, "press": "F"},
                       {"at": 5, "object": "Dummy", "print": "active"}])",
                   5),
              ElementsAre("true", "false"));
}

TEST_F(SkirmishTest, AnEnemyWalksRoundTheWallAndAttacksAtItsPaceAlsoAfterTenMinutes) {
  std::string script = R"([{"at": 0, "object": "Raider", "set": "active", "value": true},
                           {"at": 610, "object": "Player", "set": "position", "value": [0, 0, -14]})";
  for (const int time : {2, 12, 32, 625, 645}) script += HealthAt(time);
  const std::vector<std::string> health = Play(script + "]", 645);

  ASSERT_EQ(health.size(), 5);
  EXPECT_EQ(std::stof(health[0]), 500);
  // The time of arrival is not fixed, so differences are compared: 20 seconds at 1 health every 2
  // seconds make 10. The second pair repeats this after the player was moved at 610 seconds, with
  // 15 seconds for the raider to reach him.
  EXPECT_EQ(std::stof(health[1]) - std::stof(health[2]), 10);
  EXPECT_EQ(std::stof(health[3]) - std::stof(health[4]), 10);
}

}  // namespace
}  // namespace game
