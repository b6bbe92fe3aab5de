/*
 * Builds a small menu scene, runs one frame for the start-up effects, then calls the button
 * handlers directly and checks panels, log and quit request.
 */
#include "game/shell/main_menu.h"

#include "game/shell/progress.h"
#include "support/world_test.h"

namespace game {
namespace {

using MainMenuTest = engine::WorldTest;

TEST_F(MainMenuTest, OpeningItRestartsTimeAndTheRateCountdownAndItsButtonsWork) {
  // The countdown and time scale both start away from the 4 and 1 expected after the first frame.
  Progress::SetWinsBeforeRating(kAlreadyRated);
  Time::SetTimeScale(0);
  // Title starts hidden and Chapters shown, the reverse of the first panel check, so the menu has
  // to switch both.
  LoadObjects(R"([{"name": "Title", "active": false}, {"name": "Chapters"}, {"name": "Menus", "components": [
    {"type": "AudioSource"},
    {"type": "MainMenuScript", "_mainMenu": "Title", "_SelectChapterPanel": "Chapters", "AS": "Menus"}]}])");
  Step();
  EXPECT_EQ(Progress::winsBeforeRating(), 4);
  EXPECT_EQ(Time::timeScale(), 1);

  const auto shows = [](std::string_view panel, std::string_view other) {
    return Named(panel).activeSelf() && !Named(other).activeSelf();
  };
  auto& menu = ComponentOf<MainMenuScript>("Menus");
  EXPECT_TRUE(shows("Title", "Chapters"));
  menu.PlayGame();
  EXPECT_TRUE(shows("Chapters", "Title"));
  menu.BackToMainMenu();
  EXPECT_TRUE(shows("Title", "Chapters"));

  menu.PrivacyPolicy("https://example.org/privacy");
  EXPECT_THAT(infoLines(), testing::Contains(testing::HasSubstr("https://example.org/privacy")));
  menu.ExitGame();
  EXPECT_TRUE(world().quitRequested());
}

}  // namespace
}  // namespace game
