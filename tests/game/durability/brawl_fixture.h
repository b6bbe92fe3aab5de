#pragma once

#include "dice.h"
#include "support/world_test.h"
#include "toolkit/fwd.h"

namespace game {

/// Copies the game's assets into `folder`, with the brawl as the scenes "Brawl" and "Rematch".
void CopyAssetsWithBrawl(const std::string& folder);

/// Whether a logged problem comes from the frame loop's safety net, as against a complaint about data.
bool MarksABug(std::string_view problem);

/// The shipped hero against one of each shipped enemy, with somebody mashing the controls.
class BrawlTest : public engine::WorldTest, public testing::WithParamInterface<int> {
 protected:
  explicit BrawlTest(int seed);

  /// Frames of random input.
  void Play(double seconds, double frame = kSlowFrame);
  void MashControls();
  void ReleaseControls();
  void Wait(double seconds);

  static std::vector<engine::Handle<tarq::Tarq_StateManager>> Fighters(engine::Among among = engine::Among::Scenes);
  /// Brings back whoever is dead or switched off, but for the copies asleep in the pool, and leaves the others as
  /// they are.
  static void Revive();

  /// The hero walks and lands a blow; each of these enemies walks up and lands one on the hero.
  void ExpectEverybodyFights(const std::vector<std::string>& enemies);

  static constexpr double kSlowFrame = 1.0 / 15;
  inline static const std::vector<std::string> kEnemies = {"Brawler", "Blocker", "Shooter", "Healer", "Boss"};

  Dice dice_;

 private:
  void ExpectHeroWalks();
  bool LandsABlow(const std::string& attacker, const std::function<void()>& beforeFrame);
};

}  // namespace game
