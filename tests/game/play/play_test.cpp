/*
 * Ends runs and plays fights for the tests, turning problems in the log and faults in a fight into
 * test failures.
 */
#include "play_test.h"

#include "game/shell/kill_counter.h"
#include "skilled_player.h"

namespace game::play {
namespace {

constexpr int kTries = 4;
constexpr float kAdvertisementDelay = 2;  // seconds

}  // namespace

void PlayTest::Quit() {
  // Start and TearDown call this whether or not a run exists.
  if (!game_) return;
  EXPECT_THAT(game_->problems(), testing::IsEmpty());
  game_.reset();
}

FightRecord PlayTest::Fight(Player& player, float mostSeconds) {
  FightRecord record = game_->Fight(player, mostSeconds);
  EXPECT_THAT(record.faults, testing::IsEmpty());
  return record;
}

void PlayTest::Win() {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SkilledPlayer player(attempt);
    // An undecided fight takes this way too, and the wait then throws unless the win panel still
    // comes. Each try gets a player built with another number.
    if (Fight(player).outcome != Outcome::Lost) return WaitBehindAdvertisement("WinPanel");
    WaitBehindAdvertisement("GameOverPanel");
    game_->Choose("RetryButton");
  }
  throw std::runtime_error("the skilled player keeps losing");
}

void PlayTest::WaitBehindAdvertisement(std::string_view panel) {
  game_->WaitFor(panel);
  // Gives an advertisement time to appear over the panel before looking for it.
  game_->RunFor(kAdvertisementDelay);
  if (Playthrough::IsShown("CloseAdvertisement")) game_->Choose("CloseAdvertisement");
}

std::string PlayTest::MissionInPlay() { return Scene::FindComponent<KillsForLevel>()->object().name(); }

}  // namespace game::play
