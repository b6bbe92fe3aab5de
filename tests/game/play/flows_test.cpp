/*
 * Plays whole stretches of the game through menus, briefings, fights, pauses and panels, and
 * checks which mission is in play and what is shown along the way. The tests act through a
 * Playthrough, which steps the game frame by frame while its hands feed one device. The fixture
 * keeps the current run in game_, and Start replaces it, so the device must be set in options_
 * before Start. Where the fight itself is not the point, a test changes the scene directly, by
 * moving the hero or draining the foes' health.
 */
#include <sstream>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "game/program/program.h"
#include "game/shell/enemy_watcher.h"
#include "game/shell/kill_counter.h"
#include "game/shell/progress.h"
#include "play_test.h"
#include "skilled_player.h"
#include "toolkit/state/state_manager.h"

namespace game::play {
namespace {

// Indexes by the enumerator's value, so the names must keep the order of Device. The result
// becomes part of a test's name.
std::string NameOf(Device device) {
  constexpr std::array kNames{"KeyboardAndMouse", "Gamepad", "Touchscreen"};
  return kNames.at(static_cast<int>(device));
}

class Flow : public PlayTest {
 protected:
  void OpenFirstChapter() {
    game_->Choose("PlayButton");
    game_->Choose("Chapter1Button");
  }

  // Taps again until the panel shows, because Tap drops a press that comes too soon after the last
  // one. The panel is looked for before each tap, so no further tap is sent once it is up.
  void Pause() {
    game_->WaitUntil("the pause panel", [&] {
      if (Playthrough::IsShown("PausePanel")) return true;
      game_->hands().Tap(Action::Pause);
      return false;
    });
  }

  // The tests compare whole lists, so a single enemy who moves, appears or vanishes makes two of
  // them unequal.
  static std::vector<Vector3> EnemyPositions() {
    std::vector<Vector3> positions;
    for (const ObjectHandle& enemy : Scene::FindAllWithTag("Enemy")) positions.push_back(enemy->position());
    return positions;
  }
};

class EachDevice : public Flow, public testing::WithParamInterface<Device> {
 protected:
  // Runs before the test's body, so the device is in place when Start builds the Playthrough from
  // options_.
  void SetUp() override { options_.device = GetParam(); }
};

TEST_P(EachDevice, LeadsFromTheMenuThroughAWinToTheNextMissionAndBack) {
  Playthrough& game = Start();
  OpenFirstChapter();
  game.WaitFor("Briefing");
  EXPECT_EQ(MissionInPlay(), "Mission1");
  EXPECT_THAT(EnemyPositions(), testing::IsEmpty()) << "nobody attacks during the briefing";

  SkilledPlayer player(1);
  ASSERT_EQ(Fight(player).outcome, Outcome::Won);
  EXPECT_EQ(Playthrough::IsShown("TouchAttack"), GetParam() == Device::Touchscreen);
  // Choose throws if the button does not come in time, so this win has to bring an advertisement.
  game.Choose("CloseAdvertisement");
  game.Choose("NextButton");
  game.Choose("AcceptButton");
  EXPECT_EQ(MissionInPlay(), "Mission2");

  Pause();
  game.Choose("PauseHomeButton");
  game.WaitFor("PlayButton");
}

INSTANTIATE_TEST_SUITE_P(, EachDevice, testing::Values(Device::KeyboardAndMouse, Device::Gamepad, Device::Touchscreen),
                         [](const testing::TestParamInfo<Device>& device) { return NameOf(device.param); });

TEST_F(Flow, AfterAGameOverTheSameMissionStartsAfreshAndCanBeWon) {
  Playthrough& game = Start(1, 2);
  // Taken at the briefing, before any wound, to show later that the damage of the lost fight is
  // not carried into the retry.
  const float fullHealth = HealthOf(Hero());
  Bystander player;
  ASSERT_EQ(Fight(player).outcome, Outcome::Lost);
  game.Choose("CloseAdvertisement");
  game.Choose("RetryButton");

  game.WaitFor("Briefing");
  EXPECT_EQ(MissionInPlay(), "Mission2");
  EXPECT_EQ(HealthOf(Hero()), fullHealth);
  // Fight accepts the briefing itself, so the briefing must still be open here.
  Win();
}

TEST_F(Flow, APauseHoldsTheFightAndFreesTheCursorUntilItIsResumed) {
  Playthrough& game = Start(1, 1);
  const engine::Input& input = World::Service<engine::Input>();
  game.Choose("AcceptButton");
  // The enemies must be seen to move before the pause, or unchanged positions during it would
  // prove nothing.
  const std::vector<Vector3> atStart = EnemyPositions();
  game.WaitUntil("the enemies to set out", [&] { return EnemyPositions() != atStart; });

  Pause();
  const std::vector<Vector3> atPause = EnemyPositions();
  // RunFor counts unscaled time, so these three seconds pass even while the fight is held.
  game.RunFor(3);
  EXPECT_EQ(EnemyPositions(), atPause);
  EXPECT_EQ(input.cursorLock(), engine::CursorLock::None);

  game.Choose("ResumeButton");
  game.RunFor(1);
  EXPECT_NE(EnemyPositions(), atPause);
  EXPECT_EQ(input.cursorLock(), engine::CursorLock::Locked);
}

TEST_F(Flow, BehindTheBriefingTheHeroStandsAndThePressThatAcceptsItIsNoJump) {
  // On a gamepad GamepadSouth both presses the selected menu button and jumps, so here the press
  // that accepts the briefing could also reach the hero.
  options_.device = Device::Gamepad;
  Playthrough& game = Start(1, 1);
  game.WaitFor("Briefing");
  game.RunFor(0.5F);
  const Vector3 before = Hero().position();
  // Feed forgets the walk after each frame, so it is asked for again every time. Thirty frames are
  // about one second at the default rate.
  for (int i = 0; i < 30; ++i) {
    game.hands().Walk({0, 1});
    game.Step();
  }
  game.RunFor(0.5F);
  EXPECT_LT(Distance(before, Hero().position()), 0.1F);

  const auto& navigation = World::Service<engine::MenuNavigation>();
  // Waits for the selection instead of calling Choose, because the press that accepts must be the
  // held Jump below. The first test guards against a moment with nothing selected.
  game.WaitUntil("the Begin button",
                 [&] { return navigation.selected() && navigation.selected()->object().name() == "AcceptButton"; });
  const float ground = Hero().position().y;
  float highest = ground;
  // Held as long as a thumb holds it, past the frame in which the briefing closes.
  for (int i = 0; i < 40; ++i) {
    // Ten frames hold the button for about a third of a second. The other thirty leave time for a
    // wrongly started jump to show in the highest point.
    if (i < 10) game.hands().Hold(Action::Jump);
    game.Step();
    highest = std::max(highest, Hero().position().y);
  }
  EXPECT_FALSE(Playthrough::IsShown("Briefing"));
  EXPECT_LT(highest - ground, 0.1F);

  // The button was let go after the tenth frame above, so this is a new press. The highest point
  // so far is less than 0.1 above the ground, so passing 0.5 must be this jump's doing.
  game.hands().Tap(Action::Jump);
  for (int i = 0; i < 30; ++i) {
    game.Step();
    highest = std::max(highest, Hero().position().y);
  }
  EXPECT_GT(highest - ground, 0.5F) << "the next press jumps";
}

TEST_F(Flow, AHeroWhoLandsOnTheBossSlidesOffHisHeadAndTheBossFightsOn) {
  Playthrough& game = Start(1, 10);
  game.Choose("AcceptButton");
  SceneObject& boss = *Scene::Find("Boss");
  game.RunFor(0.2F);
  // Drops the hero from above, 0.05 off the boss's centre.
  Hero().SetPosition(boss.position() + Vector3(0.05F, 2.75F, 0));
  game.RunFor(1);
  // Fight is not used here, so the test has to call Watch after each step itself. The record
  // starts only after the second given to the landing.
  Referee referee;
  for (int frame = 0; frame < 300; ++frame) {  // 10 s
    game.Step();
    referee.Watch();
  }
  EXPECT_LT(Hero().position().y, 0.5F) << "the hero still stands on the boss's head";
  // Referee builds this key from the doer's kind, the word "lands" and the ability's name, so a
  // renamed boss or ability needs a new key here.
  EXPECT_GT(referee.record().deeds.count("Boss lands Sweep"), 0U) << "the boss's Sweep has not landed in 10 s";
}

TEST_F(Flow, TheFourthWinAsksForARating) {
  Playthrough& game = Start();
  OpenFirstChapter();
  // Each round wins one mission and moves on to the next, so four rounds from Mission1 end in
  // Mission5.
  for (int wins = 1; wins <= 4; ++wins) {
    Win();
    ASSERT_EQ(Playthrough::IsShown("RatePanel"), wins == 4) << "after win " << wins;
    if (wins == 4) game.Choose("CloseRateButton");
    game.Choose("NextButton");
  }
  EXPECT_EQ(MissionInPlay(), "Mission5");
}

// Each mission's win counts once, and its button leads to the next mission; the tenth leads on to the next chapter.
TEST_F(Flow, TheWinPanelLeadsThroughEveryMissionOfBothChapters) {
  // Searches below the mission in play at the time of the call, so one lambda serves all missions.
  const auto watchers = [] {
    return Scene::FindComponent<KillsForLevel>()->object().GetComponentsBelow<DestectEnemyHelth>(
        engine::Include::Inactive);
  };
  Playthrough& game = Start(1, 1);
  // Starts the countdown from a known value, so that the checks below can follow it from win to
  // win.
  Progress::SetWinsBeforeRating(4);
  for (int chapter = 1; chapter <= 2; ++chapter) {
    for (int mission = 1; mission <= kMissionsInChapter; ++mission) {
      SCOPED_TRACE(fmt::format("mission {}-{}", chapter, mission));
      game.WaitFor("Briefing");
      ASSERT_EQ(Scene::name(), fmt::format("Chapter{}", chapter));
      ASSERT_EQ(MissionInPlay(), fmt::format("Mission{}", mission));
      auto& kills = *Scene::FindComponent<KillsForLevel>();
      EXPECT_EQ(std::ssize(watchers()), kills.RequiredNumberofkills);
      // Read before the win. A win that shows the rating panel must leave the count at 4, and any
      // other must lower it by one.
      const int winsBeforeRating = Progress::winsBeforeRating();
      game.Choose("AcceptButton");
      game.RunFor(1);
      // The fights themselves are the skilled player's; here every foe simply falls.
      for (const Handle<DestectEnemyHelth>& watcher : watchers()) {
        // A loss of a million in one call stands in for the fight.
        watcher->object().GetComponent<tarq::Tarq_StateManager>()->AdjustHealth(-1e6F);
      }
      WaitBehindAdvertisement("WinPanel");
      EXPECT_EQ(kills.currentnumberofkills, kills.RequiredNumberofkills);
      const bool rated = Playthrough::IsShown("RatePanel");
      EXPECT_EQ(Progress::winsBeforeRating(), rated ? 4 : winsBeforeRating - 1);
      if (rated) game.Choose("CloseRateButton");
      const bool last = mission == kMissionsInChapter;
      EXPECT_EQ(Playthrough::IsShown("NextButton"), !last);
      EXPECT_EQ(Playthrough::IsShown("FinaleButton"), last);
      if (!last) game.Choose("NextButton");
    }
    // The button of the second chapter is checked above but not pressed, as the loop has no third
    // chapter to go to.
    if (chapter == 1) game.Choose("FinaleButton");
  }
}

TEST_F(Flow, TheStoredMissionSurvivesARestartButNotTheChoiceOfAChapter) {
  Start(1, 1);
  Win();
  game_->Choose("NextButton");
  // Ends the run before the program opens the same data folder. The folder belongs to the fixture
  // and outlasts the run, so the stored progress is still there.
  Quit();

  std::string resumed;
  std::ostringstream output;
  const std::vector<std::string> arguments{"--headless", "--scene",    "Chapter1",    "--seconds",
                                           "0.1",        "--data-dir", folder_.path()};
  // The mission's name comes from the scene, so it is read inside the callback and kept for the
  // check after the program has returned.
  EXPECT_EQ(RunProgram(arguments, output, [&] { resumed = MissionInPlay(); }), kExitSuccess);
  EXPECT_EQ(resumed, "Mission2");

  Start();
  // Progress counts missions from 0 and the objects' names count from 1: the stored 1 is Mission2,
  // and the 0 after choosing the chapter is Mission1.
  EXPECT_EQ(Progress::mission(), 1);
  OpenFirstChapter();
  EXPECT_EQ(Progress::mission(), 0);
  EXPECT_EQ(MissionInPlay(), "Mission1");
}

}  // namespace
}  // namespace game::play
