#pragma once

#include "engine/core/random.h"
#include "players.h"

namespace game::play {

/// Plays as the briefings advise, with a person's reactions: uses every weapon, spell and defence, but overlooks
/// some blows, and never evades a missile or takes cover.
class SkilledPlayer final : public Player {
 public:
  explicit SkilledPlayer(std::uint64_t seed) : luck_(seed) {}
  void Play(Hands& hands) override;

 private:
  // Each answers whether it has taken up the hands.
  bool Defend(Hands& hands);
  bool Recover(Hands& hands) const;
  bool Gather(Hands& hands) const;
  bool Cast(Hands& hands, const Foe& target) const;
  bool Shoot(Hands& hands, const Foe& target) const;

  void Strike(Hands& hands, const Foe& quarry) const;
  const Foe& ChooseQuarry() const;
  std::optional<Blow> FindThreat() const;

  Sight sight_;
  engine::RandomGenerator luck_;
  float lastBlowAt_ = 0;  // when the blow lands that was seen last
  bool heedsBlow_ = false;
};

}  // namespace game::play
