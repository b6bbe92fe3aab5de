#pragma once

#include "skilled_player.h"

namespace game::play {

/// First runs about and presses buttons at random, to get into states that nobody planned for. Then plays properly,
/// which shows whether the fight can still be finished.
class RestlessPlayer final : public Player {
 public:
  explicit RestlessPlayer(std::uint64_t seed) : whim_(seed), skilled_(seed) {}
  void Play(Hands& hands) override;

 private:
  void ChangeMind();

  engine::RandomGenerator whim_;
  SkilledPlayer skilled_;
  float secondsPlayed_ = 0;
  float changesMindAt_ = 0;
  Vector3 heading_;
  Vector2 turn_;
  bool guards_ = false;
};

}  // namespace game::play
