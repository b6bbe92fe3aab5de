#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// An effect that is acting on an entity.
struct ActiveEffect {
  std::string abilityName;
  EffectPtr effect;  // the copy that runs
  Vector3 hitPoint;
  float activationTime = 0.0F;  // game time
  RoutineHandle ActivateRoutine;
};

using ActiveEffectPtr = std::shared_ptr<ActiveEffect>;

/// The effects that one originator's hits keep active on an entity, oldest first.
struct OriginatorEffects {
  EntityPtr originator;  // held, because reversing an effect needs it; a facade owns no component, so this is no cycle
  std::vector<ActiveEffectPtr> effects;
};

}  // namespace tarq
