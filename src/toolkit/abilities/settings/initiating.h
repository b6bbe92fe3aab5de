#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What is shown, and how the originator moves, while an ability initiates.
struct AbilityInitiatingSettings {
  SETTINGS_OF(AbilityInitiatingSettings);

  SETTING(bool, useInitiatingAesthetics, false);  // show the initiating graphics and play the initiating animations

  SETTING(bool, initiatingAnimateOnEntity, true);
  SETTING(bool, initiatingAnimateOnScrollGraphic, false);
  SETTING(bool, initiatingAnimateOnWeapon, false);

  SETTING(bool, defyGravityInitiating, false);
  SETTING(float, defyGravityInitiatingDuration, 2.0F);    // seconds
  SETTING(float, defyGravityInitiatingDelay, 0.0F);       // seconds
  SETTING(bool, defyGravityInitiatingRaiseEvent, false);  // raise the gravity events while doing so
  SETTING(Vector3, initiatingAestheticsPositionOffset);
  SETTING(float, initiatingAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, initiatingAestheticsPositionRightOffset, 0.0F);

  SETTING(Tarq_AnimationClipReference, initiatingAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, initiatingAnimationRunnerMask);
  SETTING(float, initiatingAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, initiatingAnimationRunnerClipDelay, 0.0F);
  SETTING(float, initiatingAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, initiatingAnimationRunnerOnEntity, true);
  SETTING(bool, initiatingAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, initiatingAnimationRunnerOnWeapon, false);
  SETTING(std::string, initiatingAnimatorParameter);
  SETTING(AnimatorParameterType, initiatingAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, initiatingAnimatorOnValue);
  SETTING(std::string, initiatingAnimatorOffValue);
  SETTING(float, initiatingAnimatorDuration, 0.5F);

  /// The originator moves by an offset while initiating (for animations without root motion).
  SETTING(bool, moveSelfWhenInitiating, false);
  SETTING(Vector3, moveSelfInitiatingOffset);
  SETTING(float, moveSelfInitiatingForwardOffset, 0.0F);
  SETTING(float, moveSelfInitiatingRightOffset, 0.0F);
  SETTING(float, moveSelfInitiatingDelay, 0.0F);     // seconds
  SETTING(float, moveSelfInitiatingDuration, 1.0F);  // seconds

  SETTING(bool, moveSelfToTargetWhenInitiating, false);
  SETTING(float, moveSelfToTargetInitiatingDelay, 0.0F);     // seconds
  SETTING(float, moveSelfToTargetInitiatingDuration, 0.5F);  // seconds
  SETTING(float, moveSelfToTargetInitiatingStopDistance, 5.0F);
  SETTING(Vector3, moveSelfToTargetInitiatingOffset);
  SETTING(float, moveSelfToTargetInitiatingForwardOffset, 0.0F);
  SETTING(float, moveSelfToTargetInitiatingRightOffset, 0.0F);

  SETTING(Tarq_GameObjectReference, initiatingGraphic);
  SETTING(Tarq_GameObjectReference, initiatingSubGraphic);
  /// Melee only: the initiating graphic is shown with the ability object instead of at the start of initiating.
  SETTING(bool, initiatingAestheticActivateWithAbility, false);
  SETTING(float, initiatingAestheticDuration, 2.0F);  // seconds
  SETTING(float, initiatingAestheticDelay, 0.0F);     // seconds
  /// The initiating graphic is detached from its parent after initiatingAestheticDetachDelay.
  SETTING(bool, initiatingAestheticDetachFromParentAfterDelay, false);
  SETTING(float, initiatingAestheticDetachDelay, 0.1F);  // seconds
  SETTING(bool, initiatingUseWeaponTrail, false);  // Melee: the equipped weapon's trail is shown during the strike
  SETTING(int, initiatingWeaponTrailGraphicIteration, 0);

  SETTING(AbilityInitiationDelayType, intiatingProjectileDelayType, AbilityInitiationDelayType::AfterDelay);
  /// Seconds from initiation until the object is created (or the ray is cast), after the initiation speed adjustments.
  SETTING(float, delayBetweenInitiatingAndProjectile, 0.0F);
  /// Animation progress (0 to 100) at which the object is created.
  SETTING(float, initiatingProjectileDelayAnimationPercentage, 30.0F);
  SETTING(StartingPosition, initiatingStartPosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, initiatingPositionOnObject);
  SETTING(std::string, initiatingPositionOnTag);
};

}  // namespace tarq
