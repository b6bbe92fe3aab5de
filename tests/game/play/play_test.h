#pragma once

#include <optional>

#include "playthrough.h"
#include "support/world_test.h"

namespace game::play {

/// Plays the shipped game. A warning or an error in the log fails the test.
class PlayTest : public testing::Test {
 protected:
  void TearDown() override { Quit(); }

  /// At the main menu, or with a chapter and a mission at that briefing. What earlier runs stored is still there.
  template <class... Place>
  Playthrough& Start(Place... place) {
    Quit();
    return game_.emplace(options_, place...);
  }
  void Quit();

  /// The fight must go without a fault.
  FightRecord Fight(Player& player, float mostSeconds = kLongestFight);
  /// The skilled player plays up to the win panel, and like anybody may need another try or two.
  void Win();
  /// Closes the advertisement that follows a fight, if one comes, and waits for the panel behind it.
  void WaitBehindAdvertisement(std::string_view panel);
  /// The name of the mission's object.
  static std::string MissionInPlay();

  engine::TemporaryFolder folder_;
  PlayOptions options_{.dataFolder = folder_.path()};
  std::optional<Playthrough> game_;
};

}  // namespace game::play
