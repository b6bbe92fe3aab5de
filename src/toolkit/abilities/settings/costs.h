#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What an ability costs, its place in a combo and the height it is used from.
struct AbilityCostSettings {
  SETTINGS_OF(AbilityCostSettings);

  /// Mana paid at initiation; CanActivate refuses while the originator's mana is below it.
  SETTING(float, manaCost, 0.0F);
  /// Amount of a stat paid at initiation when above 0; CanActivate refuses while the stat is below it.
  SETTING(float, statCost, 0.0F);
  /// Where the cost stat lives (Tarq for the toolkit's own stats).
  SETTING(TarqIntegrationType, statCostIntegrationType, TarqIntegrationType::Tarq);
  SETTING(std::string, statCostName, "stamina");
  /// The costs are paid again each second while an object is out; it ends when they run dry.
  SETTING(bool, reduceManaWhenActive, false);
  SETTING(bool, enableExport, false);  // editor only
  SETTING(bool, enableImport, true);   // editor only
  /// Seconds added, once, to the originator's pause before its next activation.
  SETTING(float, tempAbilityActivationIntervalAdjustment, 0.0F);
  /// May change places with other such abilities that share its trigger.
  SETTING(bool, randomlySwapAbilityPosition, false);

  /// The ability is a step of a combo: abilities that share a trigger run as a chain.
  SETTING(bool, abilityCombo, false);
  /// Seconds after this step in which the same trigger activates the next combo step.
  SETTING(float, comboNextActivateTime, 2.0F);
  /// Activating this ability leaves other running combos alone; otherwise it resets them.
  SETTING(bool, neverResetOtherCombos, false);
  SETTING(bool, comboHitRequired, false);  // the next combo step becomes available only after this step hit something

  SETTING(AbilityLandOrAir, LandOrAir, AbilityLandOrAir::LandOrAir);
  /// Height above the ground from which the originator counts as in the air for this ability.
  SETTING(float, airAbilityDistanceFromGround, 2.0F);
};

}  // namespace tarq
