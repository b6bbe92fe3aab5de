/*
 * Holds the animation choices for aiming with a weapon, as plain defaults without logic: a clip
 * for the animation runner and, separately, an animator parameter.
 */
#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A weapon's own aiming animation.
struct WeaponCrosshairSettings {
  SETTINGS_OF(WeaponCrosshairSettings);

  /// The weapon plays its own animations while the controller's crosshair override is shown.
  SETTING(bool, useWeaponCrosshairOverrideAnimations, false);

  SETTING(Tarq_AnimationClipReference, weaponCrosshairOverrideAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponCrosshairOverrideAnimationRunnerMask);
  SETTING(float, weaponCrosshairOverrideAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponCrosshairOverrideAnimationRunnerClipDelay, 0.0F);
  SETTING(float, weaponCrosshairOverrideAnimationRunnerClipDuration, 1.0F);
  // The three targets are independent switches, so several can be on at once; by default only the
  // entity is.
  SETTING(bool, weaponCrosshairOverrideAnimationRunnerOnEntity, true);
  SETTING(bool, weaponCrosshairOverrideAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, weaponCrosshairOverrideAnimationRunnerOnWeapon, false);
  SETTING(std::string, weaponCrosshairOverrideAnimatorParameter);
  SETTING(AnimatorParameterType, weaponCrosshairOverrideAnimatorParameterType, AnimatorParameterType::Float);
  // Both values are text whatever the parameter type, so one pair of fields serves them all.
  SETTING(std::string, weaponCrosshairOverrideAnimatorOnValue);
  SETTING(std::string, weaponCrosshairOverrideAnimatorOffValue);
  // Separate from the runner clip's duration above, and 3 by default where that is 1.
  SETTING(float, weaponCrosshairOverrideAnimatorDuration, 3.0F);
  SETTING(bool, weaponCrosshairOverrideAnimateOnEntity, true);
  SETTING(bool, weaponCrosshairOverrideAnimateOnScrollGraphic, false);
  SETTING(bool, weaponCrosshairOverrideAnimateOnWeapon, false);
};

}  // namespace tarq
