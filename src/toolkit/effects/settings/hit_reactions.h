#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// How each pass of an effect staggers the entity. With a RandomChance switch on, a roll of 0 to 100 must fall between
/// its two bounds.
struct EffectHitReactionSettings {
  SETTINGS_OF(EffectHitReactionSettings);

  SETTING(bool, hitStopsMovement, true);  // for the time that the entity itself sets
  SETTING(bool, hitStopsMovementRandomChance, false);
  SETTING(float, hitStopsMovementProbabilityMin, 0.0F);
  SETTING(float, hitStopsMovementProbabilityMax, 100.0F);

  SETTING(bool, hitPreventsCasting, false);  // for the time that the entity itself sets
  SETTING(bool, hitPreventsCastingRandomChance, false);
  SETTING(float, hitPreventsCastingProbabilityMin, 0.0F);
  SETTING(float, hitPreventsCastingProbabilityMax, 100.0F);

  SETTING(bool, hitInterruptsCasting, false);
  SETTING(bool, hitInterruptsCastingRandomChance, false);
  SETTING(float, hitInterruptsCastingProbabilityMin, 0.0F);
  SETTING(float, hitInterruptsCastingProbabilityMax, 100.0F);
};

}  // namespace tarq
