/*
 * Saves and loads the yard through its menu and checks what comes back: place, health, weapon,
 * character and spells. State is changed between save and load, so that a load which does nothing
 * would be noticed. The tests also carry a save across a restart and a second visit, and cover a
 * save that fails and a load with nothing saved.
 */
#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/application.h"
#include "toolkit/weapons/weapon.h"
#include "training_fixture.h"

namespace game {
namespace {

using engine::IsNear;
using enum KeyCode;

using TrainingSaveTest = TrainingTest;

TEST_F(TrainingSaveTest, ALoadBringsBackPlaceHealthWeaponAndCharacter) {
  TakeTheHammer();
  const Vector3 place = Player().position();
  Health("Hero") = 120;
  Choose({"SaveButton"});
  EXPECT_TRUE(Shown("SavedNotice"));
  EXPECT_FALSE(Shown("LoadedNotice"));
  Click("ResumeButton");

  // The save is loaded twice, first over the knight and then over the mage, so the second round
  // must also bring back the character, his camera and his display.
  for (const bool asTheMage : {false, true}) {
    WalkTo(-3, 4);
    // The hammer is dropped before loading. As the load puts it back in his hand, the dropped one
    // must vanish or there would be two.
    Tap(G, 1);
    Health("Hero") = 30;
    if (asTheMage) Choose({"MageButton"});
    Choose({"LoadButton"});
    EXPECT_TRUE(Shown("LoadedNotice"));
    Click("ResumeButton");
    RunFor(1);

    EXPECT_FALSE(Shown("MageSide"));
    EXPECT_TRUE(Camera::Main()->object().IsWithin(Named("KnightRig")));
    EXPECT_THAT(Player().position(), IsNear(place, 0.1F));
    EXPECT_EQ(Health("Hero"), 120);
    EXPECT_EQ(WeaponInHand(), "Hammer");
    EXPECT_FALSE(Scene::Find("DroppedHammer"));
  }
}

TEST_F(TrainingSaveTest, ASaveOutlivesTheProgram) {
  Choose({"SpellBookButton"});
  Drag("BookVenom", "Slot3");
  Tap(Escape, 1);
  // Scrolling on by one bolt makes the chosen ability differ from the starting one, so that
  // finding 222 after the restart shows it was saved.
  Tap(Q, 0.4);
  WalkTo(-2, 2);
  Choose({"SaveButton"});

  Restart();
  Enter("TrainingGround");
  Choose({"LoadButton", "ResumeButton"});
  RunFor(2.5);
  ASSERT_EQ(Player().name(), "Mage");
  EXPECT_FALSE(Shown("KnightSide"));
  EXPECT_THAT(Player().position(), IsNear({-2, 0, 2}, 0.5F));
  EXPECT_EQ(controller().currentScrollAbilityID, 222);
  Tap(Digit3, 0.6);
  EXPECT_GT(controller().GetAbilityRemainingCooldown(203, false), 0);

  // The knight was not in play when the game was saved, yet he must still be usable and armed
  // after the load.
  Choose({"KnightButton"});
  WalkTo(0, -5);
  EXPECT_EQ(WeaponInHand(), "Sword");
}

TEST_F(TrainingSaveTest, TheButtonsStillWorkOnASecondVisit) {
  TakeTheHammer();
  WalkTo(-3, 4);
  Tap(G, 1);
  Choose({"SaveButton", "HomeButton"});
  AwaitScene("MainMenu");
  // The dropped hammer lies in the yard when it is left, and must not follow the player into the
  // main menu.
  EXPECT_FALSE(Scene::Find("DroppedHammer"));
  Click("PlayButton");
  Click("TrainingButton");
  AwaitScene("TrainingGround");

  Choose({"LoadButton", "ResumeButton"});
  EXPECT_THAT(Player().position(), IsNear({-3, 0, 4}, 0.5F));
}

TEST_F(TrainingSaveTest, AFailedSaveSaysSoAndKeepsTheOneBefore) {
  Choose({"SaveButton", "ResumeButton"});
  const Vector3 place = Player().position();
  WalkTo(-3, 4);
  // Where the new save would be written before it takes the old one's place
  const std::string saves = engine::Application::dataFolder() + "/Saves";
  // A folder of that name stops the new file from being opened for writing, so the save fails
  // before it can touch the old one. The process id is part of the name and must match this
  // process.
  std::filesystem::create_directories(fmt::format("{}/Training-TarqSave.json.{}.new", saves, getpid()));

  Choose({"SaveButton"});
  EXPECT_TRUE(Shown("SaveFailedNotice"));
  EXPECT_FALSE(Shown("SavedNotice"));
  // The failure is expected here, so its message is taken and compared.
  EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Saving Failed")));
  Click("LoadButton");
  EXPECT_TRUE(Shown("LoadedNotice"));
  Click("ResumeButton");
  RunFor(1);
  EXPECT_THAT(Player().position(), IsNear(place, 0.1F));
}

TEST_F(TrainingSaveTest, LoadingWithoutASaveSaysSoAndChangesNothing) {
  Choose({"LoadButton"});
  EXPECT_TRUE(Shown("NothingToLoadNotice"));
  EXPECT_FALSE(Shown("LoadedNotice"));
  EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("File Training does not exist")));
  Click("ResumeButton");
  // Walking away shows that the game runs on and the knight still obeys after the failed load.
  WalkTo(0, -5);
}

}  // namespace
}  // namespace game
