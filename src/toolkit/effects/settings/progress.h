#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What the copy made for one hit records while it runs. It travels with the settings.
struct EffectProgressSettings {
  SETTINGS_OF(EffectProgressSettings);

  SETTING(float, appliedEffectPotency, 0.0F);  // what the latest pass calculated
  /// Set by a dispel; ends the effect and its graphic. Cleared when the activation routine starts.
  SETTING(bool, effectDispelled, false);
  SETTING(AbilityType, effectAbilityType, AbilityType::Projectile);  // decides which mitigation applies
};

}  // namespace tarq
