#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What is shown, and how the originator moves, while an ability prepares.
struct AbilityPreparingSettings {
  SETTINGS_OF(AbilityPreparingSettings);

  SETTING(bool, usePreparingAesthetics, false);  // show the preparing graphics and play the preparing animations

  SETTING(bool, preparingAnimateOnEntity, true);
  SETTING(bool, preparingAnimateOnScrollGraphic, false);
  SETTING(bool, preparingAnimateOnWeapon, false);

  SETTING(bool, defyGravityPreparing, false);
  SETTING(float, defyGravityPreparingDuration, 2.0F);    // seconds
  SETTING(float, defyGravityPreparingDelay, 0.0F);       // seconds
  SETTING(bool, defyGravityPreparingRaiseEvent, false);  // raise the gravity events while doing so
  SETTING(Vector3, preparingAestheticsPositionOffset);
  SETTING(float, preparingAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, preparingAestheticsPositionRightOffset, 0.0F);

  SETTING(Tarq_AnimationClipReference, preparingAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, preparingAnimationRunnerMask);
  SETTING(float, preparingAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, preparingAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, preparingAnimationRunnerOnEntity, true);
  SETTING(bool, preparingAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, preparingAnimationRunnerOnWeapon, false);
  SETTING(std::string, preparingAnimatorParameter);
  SETTING(AnimatorParameterType, preparingAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, preparingAnimatorOnValue);
  SETTING(std::string, preparingAnimatorOffValue);

  SETTING(bool, moveSelfWhenPreparing, false);
  SETTING(Vector3, moveSelfPreparingOffset);
  SETTING(float, moveSelfPreparingForwardOffset, 0.0F);
  SETTING(float, moveSelfPreparingRightOffset, 0.0F);
  SETTING(float, moveSelfPreparingDelay, 0.0F);     // seconds
  SETTING(float, moveSelfPreparingDuration, 1.0F);  // seconds

  SETTING(bool, moveSelfToTargetWhenPreparing, false);
  SETTING(float, moveSelfToTargetPreparingDelay, 0.0F);     // seconds
  SETTING(float, moveSelfToTargetPreparingDuration, 0.5F);  // seconds
  SETTING(float, moveSelfToTargetPreparingStopDistance, 5.0F);
  /// No preparing animation when there is no distance to cover.
  SETTING(bool, moveSelfToTargetActivatePreparingAnimationOnlyWhenMoving, false);
  SETTING(Vector3, moveSelfToTargetPreparingOffset);
  SETTING(float, moveSelfToTargetPreparingForwardOffset, 0.0F);
  SETTING(float, moveSelfToTargetPreparingRightOffset, 0.0F);

  SETTING(Tarq_GameObjectReference, preparingGraphic);
  SETTING(Tarq_GameObjectReference, preparingSubGraphic);
  SETTING(bool, preparingAestheticDurationUsePrepareTime, true);  // the preparing graphic is shown until preparing ends
  SETTING(float, preparingAestheticDuration, 0.0F);               // seconds
  SETTING(StartingPosition, preparingStartPosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, preparingPositionOnObject);
  SETTING(std::string, preparingPositionOnTag);
};

}  // namespace tarq
