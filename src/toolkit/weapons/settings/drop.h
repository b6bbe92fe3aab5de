#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"
#include "toolkit/weapons/weapon_enums.h"

namespace tarq {

/// Whether a weapon is cycled to, and how it is dropped.
struct WeaponDropSettings {
  SETTINGS_OF(WeaponDropSettings);

  SETTING(bool, enableWeaponOnCycle, true);  // the weapon takes part in next/previous cycling
  SETTING(bool, enableWeaponDrop, false);
  /// Seconds the drop takes; an exact 0 is replaced by 0.1 (and stored) when the weapon is dropped.
  SETTING(float, weaponDropDuration, 1.0F);
  /// What happens to the weapon when dropped.
  SETTING(WeaponDropAction, weaponDropAction, WeaponDropAction::DisableWeapon);
  SETTING(bool, weaponDropActionApplyToWeaponEnableAbilities, true);
  /// The drop action also applies to the ability groups the weapon enables.
  SETTING(bool, weaponDropActionApplyToAssignedGroups, true);
  /// With DeleteWeapon, the icons linked to the weapon are deleted.
  SETTING(bool, weaponDropActionApplyToAssignedUI, true);
  SETTING(bool, useWeaponDropObject, false);  // a drop object is placed in the world when the weapon is dropped
  /// Template of the object left in the world when the weapon is dropped.
  SETTING(Tarq_GameObjectReference, weaponDropObject);
  SETTING(float, weaponDropObjectDelay, 0.5F);  // seconds
  /// Seconds the drop object stays before it returns to the pool; 0 leaves it in the world.
  SETTING(float, weaponDropObjectDuration, 0.0F);
  /// Write the weapon's remaining ammo into the drop object's weapon pick-up.
  SETTING(bool, updateWeaponDropAmmo, false);

  SETTING(Tarq_AnimationClipReference, weaponDropAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponDropAnimationRunnerMask);
  SETTING(float, weaponDropAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponDropAnimationRunnerClipDelay, 0.0F);
  SETTING(float, weaponDropAnimationRunnerClipDuration, 1.0F);
  SETTING(std::string, weaponDropAnimatorParameter);
  SETTING(AnimatorParameterType, weaponDropAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, weaponDropAnimatorOnValue);
  SETTING(std::string, weaponDropAnimatorOffValue);
  SETTING(float, weaponDropAnimatorDuration, 3.0F);
};

}  // namespace tarq
