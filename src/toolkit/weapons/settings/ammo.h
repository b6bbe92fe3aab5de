#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A weapon's ammunition and reloading.
struct WeaponAmmoSettings {
  SETTINGS_OF(WeaponAmmoSettings);

  SETTING(bool, UseWeaponAmmo, false);
  SETTING(int, weaponAmmoCount, 100);     // the ammo count; with reloading, the reserve outside the clip
  SETTING(bool, useWeaponReload, false);  // use a clip that must be reloaded from the reserve
  /// Units of ammo in a full clip. A size of 0 is changed to 1 when the clip is first computed.
  SETTING(int, weaponClipSize, 50);
  SETTING(float, weaponReloadDuration, 1.0F);  // seconds a reload takes (per unit when filling unit by unit)
  SETTING(float, weaponReloadRestrictAbilityActivationDuration, 1.0F);  // seconds
  SETTING(bool, autoReloadWeaponWhenRequired, true);  // when the clip runs empty, and on equipping an empty weapon
  SETTING(bool, weaponReloadFillClip, false);         // reload unit by unit: one unit of ammo per weaponReloadDuration
  /// When filling unit by unit, show the reload graphic again for each unit.
  SETTING(bool, weaponReloadFillClipRepeatGraphic, true);

  SETTING(bool, useReloadWeaponAesthetics, false);  // play reload animations and the reload graphic

  SETTING(bool, reloadWeaponAnimateOnEntity, true);
  SETTING(bool, reloadWeaponAnimateOnScrollGraphic, false);
  SETTING(bool, reloadWeaponAnimateOnWeapon, false);
  SETTING(std::string, reloadWeaponAnimatorParameter);
  SETTING(Tarq_AnimationClipReference, reloadWeaponAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, reloadWeaponAnimationRunnerMask);
  SETTING(float, reloadWeaponAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, reloadWeaponAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, reloadWeaponAnimationRunnerOnEntity, true);
  SETTING(bool, reloadWeaponAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, reloadWeaponAnimationRunnerOnWeapon, false);
  SETTING(AnimatorParameterType, reloadWeaponAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, reloadWeaponAnimatorOnValue);
  SETTING(std::string, reloadWeaponAnimatorOffValue);

  SETTING(Tarq_GameObjectReference, reloadWeaponGraphic);
  SETTING(Tarq_GameObjectReference, reloadWeaponSubGraphic);
  /// Seconds the reload graphic stays before it returns to the pool.
  SETTING(float, reloadWeaponAestheticDuration, 2.0F);
  SETTING(float, reloadWeaponAestheticDelay, 0.0F);  // seconds
  SETTING(StartingPosition, reloadWeaponStartPosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, reloadWeaponPositionOnObject);
  SETTING(std::string, reloadWeaponPositionOnTag);
  SETTING(Vector3, reloadWeaponAestheticsPositionOffset);
  SETTING(float, reloadWeaponAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, reloadWeaponAestheticsPositionRightOffset, 0.0F);
};

}  // namespace tarq
