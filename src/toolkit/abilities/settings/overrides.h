#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The restrictions that an ability ignores, the hit animation it causes and the events it raises.
struct AbilityOverrideSettings {
  SETTINGS_OF(AbilityOverrideSettings);

  /// The ability can be activated while the originator's activation is restricted by a hit.
  SETTING(bool, castableDuringHitPrevention, false);
  /// A hit-caused interruption (InterruptAbilityActivation with HitInterrupted) does not interrupt this ability.
  SETTING(bool, hitPreventionWontInterruptActivation, false);
  SETTING(bool, forceActivation, false);  // the ability activates ignoring the activation restrictions
  /// A forced activation interrupts the abilities the originator is activating.
  SETTING(bool, forceActivationInterruptCurrentActivation, false);

  /// Collides even with entities that currently ignore ability collisions.
  SETTING(bool, overrideIgnoreAbilityCollision, false);
  SETTING(bool, overrideWeaponParrying, false);      // Melee only: hits ignore the target's weapon parrying
  SETTING(bool, overrideWeaponBlocking, false);      // hits ignore the target's weapon blocking
  SETTING(bool, reduceWeaponBlockDurability, true);  // a blocked hit reduces the blocker's block durability

  /// A hit makes the target play its hit animation when the target is set up for hit animations.
  SETTING(bool, activateAnimationFromHit, true);
  SETTING(float, activateAnimationFromHitDelay, 0.0F);            // seconds
  SETTING(bool, activateAnimationFromHitUseAirAnimation, false);  // air hit animations are used where they exist
  /// A hit plays the hit animation named hitAnimationToActivate instead of a chosen one.
  SETTING(bool, activateSpecificHitAnimation, false);
  SETTING(std::string, hitAnimationToActivate);  // name of the target's hit animation to play
  /// A hit plays the clip hitAnimationClipToActivate instead of a named hit animation.
  SETTING(bool, activateSpecificHitAnimationUseClip, false);
  SETTING(Tarq_AnimationClipReference, hitAnimationClipToActivate);

  SETTING(bool, limitActiveAtOnce, false);  // limit how many objects of this ability are active at once
  SETTING(bool, abilityActivationRaiseEvent, false);
  SETTING(bool, abilityActivationCompleteRaiseEvent, false);  // also raised when the activation is interrupted
  SETTING(AbilityActivationCompleteEventType, abilityActivationCompleteEventType,
          AbilityActivationCompleteEventType::AbilityInitiated);
  SETTING(int, maxActiveAtOnce, 0);  // most objects of this ability active at once when limitActiveAtOnce is set
};

}  // namespace tarq
