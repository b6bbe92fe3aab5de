/*
 * Holds the animation settings for a melee strike that is thrown back. They form two independent
 * sets, a clip for an animation runner and a parameter for an animator, each with its own timing
 * and targets.
 */
#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How the owner recoils when this weapon's strike is parried or blocked.
struct WeaponRecoilSettings {
  SETTINGS_OF(WeaponRecoilSettings);

  /// Play the attack-reflected animations when this weapon's melee attack is parried or blocked.
  SETTING(bool, useWeaponMeleeAttackReflectedAnimations, false);

  SETTING(Tarq_AnimationClipReference, weaponMeleeAttackReflectedAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponMeleeAttackReflectedAnimationRunnerMask);
  SETTING(float, weaponMeleeAttackReflectedAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponMeleeAttackReflectedAnimationRunnerClipDelay, 0.0F);
  SETTING(float, weaponMeleeAttackReflectedAnimationRunnerClipDuration, 1.0F);
  // The three target switches don't exclude each other, so one reaction can play on several
  // targets. With these defaults it plays on the entity alone.
  SETTING(bool, weaponMeleeAttackReflectedAnimationRunnerOnEntity, true);
  SETTING(bool, weaponMeleeAttackReflectedAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, weaponMeleeAttackReflectedAnimationRunnerOnWeapon, false);
  SETTING(std::string, weaponMeleeAttackReflectedAnimatorParameter);
  // The on and off values are stored as text whatever type is chosen here, so a Float needs its
  // number written out.
  SETTING(AnimatorParameterType, weaponMeleeAttackReflectedAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, weaponMeleeAttackReflectedAnimatorOnValue);
  SETTING(std::string, weaponMeleeAttackReflectedAnimatorOffValue);
  SETTING(float, weaponMeleeAttackReflectedAnimatorDuration, 3.0F);
  SETTING(bool, weaponMeleeAttackReflectedAnimateOnEntity, true);
  SETTING(bool, weaponMeleeAttackReflectedAnimateOnScrollGraphic, false);
  SETTING(bool, weaponMeleeAttackReflectedAnimateOnWeapon, false);
};

}  // namespace tarq
