#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// The modifiers and restrictions that apply to all of an entity's abilities.
struct ControllerActivationSettings {
  SETTINGS_OF(ControllerActivationSettings);

  /// The recorded key history is cleared once this long passes without a recorded key.
  SETTING(float, inputComboRecycleInterval, 0.5F);
  SETTING(float, abilityActivationInterval, 0.4F);                 // least seconds between two activations
  SETTING(float, globalAbilityInitiationSpeedAdjustment, 100.0F);  // percent; 0 reads as 100
  SETTING(float, globalAbilityCoolDownAdjustment, 100.0F);         // percent; 0 reads as 100
  SETTING(float, globalAbilityPrepareTimeAdjustment, 100.0F);      // percent; 0 reads as 100
  SETTING(float, globalAbilityCritChanceAdjustment, 0.0F);         // percentage points
  SETTING(float, globalAbilityCritPotencyAdjustment, 0.0F);        // percentage points
  SETTING(float, globalAbilityMissChance, 0.0F);                   // percent
  SETTING(Vector3, abilityMissMinOffset, -7.0F, 0.0F, -6.0F);
  SETTING(Vector3, abilityMissMaxOffset, 8.0F, 7.0F, 6.0F);

  SETTING(bool, inputCancelEnabled, true);  // switch this off for every entity but the player's
  SETTING(InputType, inputCancelInputType, InputType::Key);
  SETTING(std::string, inputCancelButton);
  SETTING(KeyCode, inputCancelKey, KeyCode::Escape);

  SETTING(bool, hitsPreventCasting, true);           // a hit can bar ability activation for a while
  SETTING(float, hitsPreventCastingDuration, 1.5F);  // seconds
  SETTING(bool, hitsInterruptCasting, true);         // a hit can interrupt abilities being activated
};

}  // namespace tarq
