#pragma once

#include "toolkit/effects/potency_stat_modifications.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How an ability is tied to others, its critical hits and the tags it hits.
struct AbilityLinkSettings {
  SETTINGS_OF(AbilityLinkSettings);

  /// Seconds an ability stays enabled after Enable before it disables itself; 0 means no limit.
  SETTING(float, enableDuration, 0.0F);
  /// The ability is enabled when one of the abilities listed below is activated or collides.
  SETTING(bool, enableAfterEvent, false);
  SETTING(IdList, enableAfterAbilityIDsActivated);  // IDs of abilities whose activation enables this one
  SETTING(IdList, enableAfterAbilityIDsCollide);    // IDs of abilities whose collision enables this one

  /// Each activation of this ability force-activates the abilities listed in activationLinkAbilityIDs.
  SETTING(bool, enableAbilityActivationLinks, false);
  /// IDs of the abilities force-activated with this one; the ability's own ID is skipped.
  SETTING(IdList, activationLinkAbilityIDs);
  /// The abilities listed in triggerLinkAbilityIDs get this ability's trigger key and button.
  SETTING(bool, enableAbilityTriggerLinks, false);
  SETTING(IdList, triggerLinkAbilityIDs);  // IDs of the abilities that share this ability's trigger

  /// The effects of this ability can land a critical hit, after the stat modifications of their potency.
  SETTING(bool, enableCriticalHit, false);
  SETTING(float, potencyCriticalHitBaseChance, 1.0F);  // base chance of a critical hit, in percent
  SETTING(bool, potencyCriticalHitEnableChanceStatModification, false);
  SETTING(PotencyStatModifications, potencyCriticalHitChanceStatModification);

  /// The listed abilities' effects are applied too, under their own names.
  SETTING(bool, enableAbilityEffectLinks, false);
  SETTING(IdList, effectLinkAbilityIDs);  // IDs of the abilities whose effects are applied with this one's
  /// A contact with an object that carries one of these tags is not a valid collision.
  SETTING(TextList, abilityIgnoreTag);
  /// When not empty, only a contact with an object that carries one of these tags is a valid collision.
  SETTING(TextList, abilityRequiredTag);
};

}  // namespace tarq
