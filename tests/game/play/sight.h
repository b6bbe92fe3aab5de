#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "game/fwd.h"

namespace game::play {

/// A blow that an enemy is drawing back for.
struct Blow {
  float landsAt = 0;  // game time
  Vector3 centre;
  float radius = 0;
  bool breaksGuard = false;
};

/// A living enemy, as it looked at one moment.
struct Foe {
  ObjectHandle object;
  Vector3 position;
  float health = 0;
  bool heals = false;
  bool keepsAway = false;
  bool guarding = false;
  std::optional<Blow> blow;
};

/// Shows a player the enemies as they were a reaction time ago.
class Sight {
 public:
  /// Once a frame.
  void Look();
  const std::vector<Foe>& foes() const { return glimpses_.front().foes; }
  /// Null when it is not among the foes.
  const Foe* Find(const ObjectHandle& object) const;
  /// Null when there is no foe.
  const Foe* NearestTo(Vector3 point) const;
  int CountWithin(float radius, Vector3 point) const;

 private:
  struct Glimpse {
    float time = 0;
    std::vector<Foe> foes;
  };

  std::deque<Glimpse> glimpses_;
};

SceneObject& Hero();
tarq::Tarq_Controller& HeroController();
float HealthOf(const SceneObject& fighter);
/// Whether a missile could fly between two fighters who stand there.
bool HasClearShot(Vector3 from, Vector3 to);

}  // namespace game::play
