#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How a weapon parries.
struct WeaponParrySettings {
  SETTINGS_OF(WeaponParrySettings);

  SETTING(bool, enableWeaponParry, false);
  SETTING(float, weaponParryDelay, 0.2F);                // seconds until the window opens
  SETTING(float, weaponParryDuration, 0.5F);             // seconds that the window stays open
  SETTING(float, weaponParryCooldown, 1.0F);             // seconds parrying is barred after the window closes
  SETTING(bool, weaponParryFaceAbilityRequired, false);  // only hits from in front are parried
  /// Without the facing test, the entity turns towards the attacker on a parry.
  SETTING(bool, weaponParryTurnToAbilityHitPoint, true);

  SETTING(bool, enableAbilitiesAfterParrying, false);
  SETTING(float, enableAbilitiesAfterParryingDuration, 1.0F);
  SETTING(IdList, abilityIDsToEnableAfterParrying);
  SETTING(bool, activateAbilityAfterParrying, false);
  SETTING(int, abilityIDToActivateAfterParrying, 0);
  SETTING(int, activateAbilityAfterParryListChoice, 0);  // editor only
  SETTING(bool, useWeaponParryAesthetics, false);        // play the parry animations and effect graphic

  SETTING(Tarq_AnimationClipReference, weaponParryAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponParryAnimationRunnerMask);
  SETTING(float, weaponParryAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponParryAnimationRunnerClipDelay, 0.0F);
  SETTING(float, weaponParryAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, weaponParryAnimationRunnerOnEntity, true);
  SETTING(bool, weaponParryAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, weaponParryAnimationRunnerOnWeapon, false);
  SETTING(std::string, weaponParryAnimatorParameter);
  SETTING(AnimatorParameterType, weaponParryAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, weaponParryAnimatorOnValue);
  SETTING(std::string, weaponParryAnimatorOffValue);
  SETTING(float, weaponParryAnimatorDuration, 3.0F);
  SETTING(bool, weaponParryAnimateOnEntity, true);
  SETTING(bool, weaponParryAnimateOnScrollGraphic, false);
  SETTING(bool, weaponParryAnimateOnWeapon, false);

  SETTING(Tarq_GameObjectReference, weaponParryEffectGraphic);  // effect object shown on a successful parry
  SETTING(Tarq_GameObjectReference, weaponParryEffectSubGraphic);
  SETTING(float, weaponParryEffectAestheticDuration, 2.0F);  // seconds
  SETTING(float, weaponParryEffectAestheticDelay, 0.0F);     // seconds
  SETTING(StartingPosition, weaponParryEffectStartPosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, weaponParryEffectPositionOnObject);
  SETTING(Vector3, weaponParryEffectAestheticsPositionOffset);
  SETTING(float, weaponParryEffectAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, weaponParryEffectAestheticsPositionRightOffset, 0.0F);
  SETTING(std::string, weaponParryEffectPositionOnTag);
};

}  // namespace tarq
