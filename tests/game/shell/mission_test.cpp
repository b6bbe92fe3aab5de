#include "engine/audio/audio_source.h"
#include "game/shell/kill_counter.h"
#include "game/shell/mission_switcher.h"
#include "game/shell/player_game_over.h"
#include "game/shell/progress.h"
#include "support/world_test.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace game {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr std::string_view kChapter = R"([
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioSource", "clip": "Sounds/Music"}]},
  {"name": "Ads", "tag": "Ads", "components": [{"type": "DrommelAds"}]},
  {"name": "MyAds", "tag": "MyAds", "components": [{"type": "VelmorADVRTISEMNT"}, {"type": "LoadingScreen"}]},
  {"name": "Pause"}, {"name": "Win"}, {"name": "Lost"}, {"name": "Rate"},
  {"name": "Hero", "components": [{"type": "Tarq_StateManager"},
                                  {"type": "PlayerGameOver", "PanelGameOver": "Lost", "PanelRate": "Rate"}]},
  {"name": "ALLMISSIONS", "components": [
     {"type": "HalvikSwitchMissions", "_Mission": ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"], "PanelPause": "Pause",
      "PanelWin": "Win", "_zuvmnager": "MyAds", "_playerGameOver": "Hero", "VmAdvirtisment": "MyAds"}],
   "children": [
     {"name": "0", "components": [{"type": "KillsForLevel", "RequiredNumberofkills": 2}], "children": [
       {"name": "A", "components": [{"type": "Tarq_StateManager"}, {"type": "DestectEnemyHelth", "_killsforlevel": "0"}]},
       {"name": "B", "components": [{"type": "Tarq_StateManager"}, {"type": "DestectEnemyHelth", "_killsforlevel": "0"}]},
       {"name": "C", "components": [{"type": "Tarq_StateManager"}, {"type": "DestectEnemyHelth", "_killsforlevel": "0"}]}]},
     {"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4", "active": false}, {"name": "5"}, {"name": "6"},
     {"name": "7"}, {"name": "8"}, {"name": "9"}]}])";

class MissionTest : public engine::WorldTest {
 protected:
  void Open() {
    LoadObjects(kChapter);
    RunFor(0.5);
  }
  static HalvikSwitchMissions& switcher() { return ComponentOf<HalvikSwitchMissions>("ALLMISSIONS"); }
  static AudioSource& music() { return ComponentOf<AudioSource>("Camera"); }
  static void Defeat(std::string_view name) { ComponentOf<tarq::Tarq_StateManager>(name).healthTarq = 0; }
  /// Both foes down, and the win panel up.
  void Win() {
    Progress::SetWinsBeforeRating(4);
    Open();
    Defeat("A");
    Defeat("B");
    RunFor(6);
    ASSERT_TRUE(Named("Win").activeSelf());
  }
  /// Both foes down, and the win delay all but run out.
  void WinAllButTheLastFramesOfTheDelay() {
    Progress::SetWinsBeforeRating(4);
    Open();
    Defeat("A");
    Defeat("B");
    Step(2);
    RunFor(4.96);
    ASSERT_FALSE(Named("Win").activeSelf());
  }
  static std::string ActiveMissions() {
    std::string names;
    for (const ObjectHandle& mission : switcher()._Mission) names += mission->activeSelf() ? mission->name() : "";
    return names;
  }
};

TEST_F(MissionTest, PlaysTheStoredMissionAndStepsThroughTheChapter) {
  for (const auto& [stored, active] : {std::pair{4, "4"}, {9, "9"}, {10, "012356789"}}) {
    Progress::SetMission(stored);
    Open();
    EXPECT_EQ(ActiveMissions(), active);
  }
  Progress::SetMission(9);
  switcher().AugmentMission();
  EXPECT_EQ(Progress::mission(), 0);
  switcher().DecriseMission();
  EXPECT_EQ(Progress::mission(), 0);
  switcher().AugmentMission();
  Restart();
  Open();
  EXPECT_EQ(ActiveMissions(), "1");
}

TEST_F(MissionTest, KillsThatPassTheRequiredNumberWinOnceAndAPauseHoldsTheWait) {
  Progress::SetWinsBeforeRating(4);
  Open();
  Defeat("A");
  RunFor(0.2);
  EXPECT_EQ(ComponentOf<KillsForLevel>("0").currentnumberofkills, 1);
  Defeat("B");
  Defeat("C");
  RunFor(3);

  switcher().PauseGame();
  RunFor(5);
  EXPECT_TRUE(Named("Pause").activeSelf() && music().paused());
  switcher().ResumeGame();
  RunFor(1.9);
  EXPECT_TRUE(music().playing());
  EXPECT_FALSE(Named("Pause").activeSelf() || Named("Win").activeSelf());

  RunFor(1);
  EXPECT_TRUE(Named("Win").activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(Progress::winsBeforeRating(), 3);
  EXPECT_TRUE(Scene::Find("AdvertisementInterstitial"));
  EXPECT_THAT(infoLines(), Contains(HasSubstr("Ad Ready? - False")).Times(1));
}

TEST_F(MissionTest, AMissionLeftInTheLastFrameOfTheWinDelayIsNoWin) {
  WinAllButTheLastFramesOfTheDelay();
  switcher().PauseGame();
  RunFor(1);
  switcher().Restart(engine::ProjectPath("tests/data/small_scene.json"));
  Step(20);
  EXPECT_EQ(Scene::name(), "small_scene");
  EXPECT_EQ(Progress::winsBeforeRating(), 4);
  EXPECT_NE(Time::timeScale(), 0);
}

// A scene that cannot be loaded leaves the player in the mission, paused as before, and the mission can still be won.
TEST_F(MissionTest, ALeaveWhoseSceneFailsToLoadGoesBackToTheMission) {
  Progress::SetWinsBeforeRating(4);
  Open();
  switcher().PauseGame();
  switcher().Restart("NoSuchScene");
  Step(5);
  EXPECT_THAT(TakeProblems(), Contains(HasSubstr("NoSuchScene")));
  EXPECT_EQ(Scene::name(), "Test");
  EXPECT_TRUE(Named("Pause").activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);

  switcher().ResumeGame();
  Defeat("A");
  Defeat("B");
  RunFor(7);
  EXPECT_TRUE(Named("Win").activeSelf());
}

TEST_F(MissionTest, AWinThatFallsDueBehindAFailedLoadComesOnceTheMissionIsBack) {
  WinAllButTheLastFramesOfTheDelay();
  switcher().Restart("NoSuchScene");
  Step(5);
  EXPECT_THAT(TakeProblems(), Contains(HasSubstr("NoSuchScene")));
  EXPECT_TRUE(Named("Win").activeSelf());
  EXPECT_EQ(Progress::winsBeforeRating(), 3);
}

// The win panel's button steps the stored mission on before it leaves; after a failed load the same panel offers it
// again, and the second press must lead to the same next mission.
TEST_F(MissionTest, NextMissionPressedAgainAfterAFailedLoadLeadsToTheSameMission) {
  Progress::SetMission(0);
  Win();
  for (int press = 0; press < 2; ++press) {
    switcher().AugmentMission();
    EXPECT_EQ(Progress::mission(), 1) << press;
    switcher().Restart("NoSuchScene");
    Step(5);
    RunFor(1);
  }
  EXPECT_THAT(TakeProblems(), Contains(HasSubstr("NoSuchScene")));
  EXPECT_TRUE(Named("Win").activeSelf());
  EXPECT_EQ(Progress::mission(), 0) << "back to the mission in play";
}

// Once a failed load has given the mission back, time stands still behind its pause, win or game-over panel and runs
// otherwise, whatever the scale was when the player left: the next mission's button starts time before it leaves, and a
// slow motion that the leave cut short never returns.
TEST_F(MissionTest, AFailedLeaveTakesTheTimeScaleFromThePanelsThatAreUp) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    const char* panelUp;
  };
  const Case cases[] = {
      {"next mission from the win panel",
       [this] {
         Win();
         ASSERT_EQ(Time::timeScale(), 0);
         switcher().AugmentMission();
         switcher().Restart("NoSuchScene");
       },
       "Win"},
      {"again from the game over",
       [this] {
         Open();
         Defeat("Hero");
         Step();
         ASSERT_TRUE(Named("Lost").activeSelf());
         switcher().Restart("NoSuchScene");
       },
       "Lost"},
      {"leave in slow motion",
       [this] {
         Open();
         tarq::Tarq_Utilities::RunOnHost(tarq::Tarq_Utilities::ModifyGameSpeed(0.05F, 0.5F, 0));
         Step();
         ASSERT_LT(Time::timeScale(), 0.2F);
         switcher().Restart("NoSuchScene");
       },
       nullptr},
  };
  for (const Case& leaving : cases) {
    SCOPED_TRACE(leaving.name);
    Restart();
    Progress::SetMission(0);
    leaving.leave();
    Step(5);
    EXPECT_THAT(TakeProblems(), Contains(HasSubstr("NoSuchScene")));
    RunFor(10);
    EXPECT_EQ(Scene::name(), "Test");
    if (leaving.panelUp != nullptr) {
      EXPECT_TRUE(Named(leaving.panelUp).activeSelf());
    }
    EXPECT_EQ(Time::timeScale(), leaving.panelUp != nullptr ? 0 : 1);
  }
}

// The mission that the player leaves runs on for a few frames behind the loading screen. A fall there must not ask for
// an interstitial, which would come up over the next scene, nor stop the time of that scene.
TEST_F(MissionTest, AFallBehindTheLoadingScreenShowsNothingOverTheNextScene) {
  const std::pair<const char*, std::function<void()>> falls[] = {
      {"the hero", [] { Defeat("Hero"); }},
      {"the last foes",
       [] {
         Defeat("A");
         Defeat("B");
       }},
  };
  for (const auto& [name, fall] : falls) {
    SCOPED_TRACE(name);
    Restart();
    Open();
    switcher().PauseGame();
    switcher().Restart(engine::ProjectPath("tests/data/small_scene.json"));
    fall();
    RunFor(3);
    EXPECT_EQ(Scene::name(), "small_scene");
    EXPECT_FALSE(Scene::Find("AdvertisementInterstitial"));
    EXPECT_EQ(Time::timeScale(), 1);
  }
}

// Should the load fail, the falls that came behind the loading screen count once the mission is back.
TEST_F(MissionTest, AFallBehindAFailedLoadCountsOnceTheMissionIsBack) {
  Open();
  switcher().PauseGame();
  switcher().Restart("NoSuchScene");
  Defeat("A");
  Defeat("B");
  Defeat("Hero");
  RunFor(3);
  EXPECT_THAT(TakeProblems(), Contains(HasSubstr("NoSuchScene")));
  EXPECT_EQ(ComponentOf<KillsForLevel>("0").currentnumberofkills, 2);
  EXPECT_TRUE(Named("Lost").activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Scene::Find("AdvertisementInterstitial"));
}

TEST_F(MissionTest, EveryFourthWinAsksForARatingUntilThePlayerGivesOne) {
  Progress::SetWinsBeforeRating(4);
  Open();
  auto& player = ComponentOf<PlayerGameOver>("Hero");
  for (int win = 1; win <= 4; ++win) {
    switcher().WWin();
    EXPECT_EQ(Named("Rate").activeSelf(), win == 4);
  }
  player.GOtoRate("https://example.org/rate");
  EXPECT_TRUE(Named("Rate").activeSelf());
  player.Close();
  EXPECT_FALSE(Named("Rate").activeSelf());
  // Behind the win panel, which is still up, the game stays still.
  EXPECT_EQ(Time::timeScale(), 0);
  player.GOtoRate("https://example.org/rate");
  EXPECT_THAT(infoLines(), Contains(HasSubstr("https://example.org/rate")));
  for (int win = 1; win <= 5; ++win) switcher().WWin();
  EXPECT_FALSE(Named("Rate").activeSelf());
  EXPECT_EQ(Progress::winsBeforeRating(), kAlreadyRated);
}

TEST_F(MissionTest, WithNoKillsRequiredTheFirstFrameWinsAndAFirstWinEverAsksForNoRating) {
  LoadObjects(kChapter);
  ComponentOf<KillsForLevel>("0").RequiredNumberofkills = 0;
  RunFor(4.9);
  EXPECT_FALSE(Named("Win").activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(Named("Win").activeSelf());
  EXPECT_FALSE(Named("Rate").activeSelf());
  EXPECT_EQ(Progress::winsBeforeRating(), kAlreadyRated);

  for (int win = 1; win <= 4; ++win) switcher().WWin();
  EXPECT_FALSE(Named("Rate").activeSelf());
  EXPECT_EQ(Progress::winsBeforeRating(), kAlreadyRated);
}

TEST_F(MissionTest, ThePlayersDeathStopsTheGame) {
  Open();
  Defeat("Hero");
  Step();
  EXPECT_TRUE(Named("Lost").activeSelf());
  EXPECT_FALSE(music().playing());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(RunUntil([] { return static_cast<bool>(Scene::Find("AdvertisementInterstitial")); }));
}

// The pause button is heard in the pointer pass, after the physics steps in which a blow fells the hero and before
// the game over's look at his health and the routines that show the win.
TEST_F(MissionTest, APausePressedInTheFrameOfAWinOrALossLeavesThatPanelAloneOnTheScreen) {
  const auto pressPause = std::make_shared<bool>(false);
  World::Current().Schedule(engine::FramePhase::Pointer, [pressPause] {
    if (std::exchange(*pressPause, false)) switcher().PauseGame();
  });
  Open();
  Defeat("Hero");
  *pressPause = true;
  Step();
  EXPECT_TRUE(Named("Lost").activeSelf());
  EXPECT_FALSE(Named("Pause").activeSelf());

  int framesToTheWin = 0;
  WinAllButTheLastFramesOfTheDelay();
  for (; !Named("Win").activeSelf(); ++framesToTheWin) Step();
  WinAllButTheLastFramesOfTheDelay();
  Step(framesToTheWin - 1);
  *pressPause = true;
  Step();
  EXPECT_TRUE(Named("Win").activeSelf());
  EXPECT_FALSE(Named("Pause").activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
}

// A hero felled in the last frame of the win delay has lost, as one felled a frame earlier has: the wait stops with
// the game over's time scale, and the win never comes.
TEST_F(MissionTest, AFallInTheFrameOfTheWinLeavesTheGameOverAloneOnTheScreen) {
  int framesToTheWin = 0;
  WinAllButTheLastFramesOfTheDelay();
  for (; !Named("Win").activeSelf(); ++framesToTheWin) Step();
  WinAllButTheLastFramesOfTheDelay();
  Step(framesToTheWin - 1);
  Defeat("Hero");
  Step();
  EXPECT_TRUE(Named("Lost").activeSelf());
  EXPECT_FALSE(Named("Win").activeSelf());
  EXPECT_EQ(Progress::winsBeforeRating(), 4);
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(MissionTest, TheBannerIsUpOnlyWhileTheMissionIsPlayed) {
  const auto bannerIsUp = [] { return static_cast<bool>(Scene::Find("AdvertisementBanner")); };
  Open();
  switcher().ResumeGame();
  ASSERT_TRUE(RunUntil(bannerIsUp));
  const std::pair<const char*, std::function<void()>> interruptions[] = {
      {"pause", [] { switcher().PauseGame(); }},
      {"win", [] { switcher().WWin(); }},
      {"game over", [] { ComponentOf<PlayerGameOver>("Hero").GameOver(); }}};
  for (const auto& [name, interrupt] : interruptions) {
    interrupt();
    RunFor(0.5);
    EXPECT_FALSE(bannerIsUp()) << name;
    switcher().ResumeGame();
    EXPECT_TRUE(bannerIsUp()) << name;
  }
}

TEST_F(MissionTest, MissingSceneDataIsReportedOnceByName) {
  LoadObjects(R"([{"name": "Bare", "components": [
    {"type": "HalvikSwitchMissions"}, {"type": "KillsForLevel"}, {"type": "DestectEnemyHelth"}, {"type": "PlayerGameOver"},
    {"type": "TextAnim"}, {"type": "MainMenuScript"}]}])");
  RunFor(0.5);
  auto& bare = ComponentOf<HalvikSwitchMissions>("Bare");
  bare.PauseGame();
  bare.ResumeGame();
  bare.WWin();
  bare.Home();
  ComponentOf<PlayerGameOver>("Bare").GameOver();
  const auto problems = TakeProblems();
  EXPECT_THAT(problems, testing::Each(HasSubstr("on \"Bare\" is missing")));
  for (const char* name : {"_Mission[9]", "PanelWin", "ALLMISSIONS", "_killsforlevel", "messagetext", "_mainMenu"}) {
    EXPECT_THAT(problems, Contains(HasSubstr(name)).Times(1));
  }
}

}  // namespace
}  // namespace game
