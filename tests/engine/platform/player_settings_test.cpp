/*
 * Checks through the PlayerSettings service that stored integers outlive a restart, and that a
 * broken or unwritable file is reported without ending the run. Restart() makes the values come
 * from data/player-settings.json again, and TakeProblems() yields the reports made along the way.
 */
#include "engine/platform/player_settings.h"

#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using PlayerSettingsTest = WorldTest;

PlayerSettings& settings() { return World::Service<PlayerSettings>(); }

TEST_F(PlayerSettingsTest, ValuesSurviveARestart) {
  EXPECT_EQ(settings().GetInt("MyMission"), 0);
  settings().SetInt("MyMission", 3);
  settings().SetInt("Rateprefbool", -1);
  Restart();
  EXPECT_EQ(settings().GetInt("MyMission"), 3);
  EXPECT_EQ(settings().GetInt("Rateprefbool"), -1);
}

TEST_F(PlayerSettingsTest, ADamagedFileIsReportedReadAsEmptyAndReplaced) {
  // The second text lacks its closing brace. The last one holds a sound MyMission of 3 beside a
  // text value, yet 0 is expected: one bad entry discards the whole file.
  for (const char* content : {"", R"({"MyMission": 3)", "[3]", R"({"MyMission": 3, "Other": "text"})"}) {
    SCOPED_TRACE(content);
    folder().Write("data/player-settings.json", content);
    Restart();
    EXPECT_EQ(settings().GetInt("MyMission"), 0);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("player-settings.json")));

    settings().SetInt("MyMission", 5);
    Restart();
    EXPECT_EQ(settings().GetInt("MyMission"), 5);
  }
}

TEST_F(PlayerSettingsTest, AValueThatCannotBeStoredIsReportedAndHoldsForTheRun) {
  // A plain file takes the folder's name, so player-settings.json cannot be created below it.
  folder().Write("data", "a file where the folder should be");
  settings().SetInt("MyMission", 2);
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("not stored")));
  EXPECT_EQ(settings().GetInt("MyMission"), 2);
}

}  // namespace
}  // namespace engine
