/*
 * Plays each mission of both chapters with a skilled player, who must win, and with a bystander,
 * who must lose. A separate test checks how far mere attacking gets. Every case begins with a new
 * run at the briefing, which the fight then accepts.
 */
#include "game/shell/progress.h"
#include "play_test.h"

namespace game::play {
namespace {

using ChapterAndMission = std::tuple<int, int>;

class EachMission : public PlayTest, public testing::WithParamInterface<ChapterAndMission> {
 protected:
  void SetUp() override { Start(std::get<0>(GetParam()), std::get<1>(GetParam())); }
};

TEST_P(EachMission, IsWonByASkilledPlayer) {
  Win();
  // Win may have needed a retry, so this also shows that the retry stayed in the same mission.
  EXPECT_EQ(MissionInPlay(), fmt::format("Mission{}", std::get<1>(GetParam())));
  EXPECT_FALSE(Playthrough::IsShown("GameOverPanel"));
}

TEST_P(EachMission, IsLostByStandingStill) {
  Bystander player;
  ASSERT_EQ(Fight(player).outcome, Outcome::Lost);
  game_->WaitFor("GameOverPanel");
  EXPECT_FALSE(Playthrough::IsShown("WinPanel"));
}

INSTANTIATE_TEST_SUITE_P(, EachMission,
                         testing::Combine(testing::Values(1, 2), testing::Range(1, kMissionsInChapter + 1)),
                         [](const testing::TestParamInfo<ChapterAndMission>& place) {
                           return fmt::format("Chapter{}Mission{}", std::get<0>(place.param), std::get<1>(place.param));
                         });

using Difficulty = PlayTest;

TEST_F(Difficulty, MashingAttackWinsTheFirstMissionButNotTheLastOfEitherChapter) {
  for (const auto& [chapter, mission, outcome] :
       {std::tuple(1, 1, Outcome::Won), std::tuple(1, 10, Outcome::Lost), std::tuple(2, 10, Outcome::Lost)}) {
    // Ends the run of the previous round first, which also checks its log.
    Start(chapter, mission);
    ClumsyPlayer player;
    EXPECT_EQ(Fight(player).outcome, outcome) << "mission " << chapter << "-" << mission;
  }
}

}  // namespace
}  // namespace game::play
