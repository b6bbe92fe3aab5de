#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What is shown when a scroll ability is equipped, or unequipped (the Deactivate settings).
struct AbilityScrollAestheticSettings {
  SETTINGS_OF(AbilityScrollAestheticSettings);

  /// Show graphics and play animations when the scroll ability is equipped and unequipped.
  SETTING(bool, useScrollAbilityAesthetics, false);

  SETTING(bool, scrollAbilityAnimateOnEntity, true);
  SETTING(bool, scrollAbilityAnimateOnScrollGraphic, false);
  SETTING(bool, scrollAbilityAnimateOnWeapon, false);

  SETTING(Vector3, scrollAbilityAestheticsPositionOffset);
  SETTING(float, scrollAbilityAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, scrollAbilityAestheticsPositionRightOffset, 0.0F);

  SETTING(Tarq_AnimationClipReference, scrollAbilityAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, scrollAbilityAnimationRunnerMask);
  SETTING(float, scrollAbilityAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, scrollAbilityAnimationRunnerClipDelay, 0.0F);
  SETTING(float, scrollAbilityAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, scrollAbilityAnimationRunnerOnEntity, true);
  SETTING(bool, scrollAbilityAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, scrollAbilityAnimationRunnerOnWeapon, false);
  SETTING(std::string, scrollAbilityAnimatorParameter);
  SETTING(AnimatorParameterType, scrollAbilityAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, scrollAbilityAnimatorOnValue);
  SETTING(std::string, scrollAbilityAnimatorOffValue);
  SETTING(float, scrollAbilityAnimatorDuration, 3.0F);

  SETTING(Tarq_AnimationClipReference, scrollAbilityDeactivateAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, scrollAbilityDeactivateAnimationRunnerMask);
  SETTING(float, scrollAbilityDeactivateAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, scrollAbilityDeactivateAnimationRunnerClipDelay, 0.0F);
  SETTING(float, scrollAbilityDeactivateAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, scrollAbilityDeactivateAnimationRunnerOnEntity, true);
  SETTING(bool, scrollAbilityDeactivateAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, scrollAbilityDeactivateAnimationRunnerOnWeapon, false);
  SETTING(std::string, scrollAbilityDeactivateAnimatorParameter);
  SETTING(bool, scrollAbilityDeactivateAnimateOnEntity, true);
  SETTING(bool, scrollAbilityDeactivateAnimateOnScrollGraphic, false);
  SETTING(bool, scrollAbilityDeactivateAnimateOnWeapon, false);
  SETTING(AnimatorParameterType, scrollAbilityDeactivateAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, scrollAbilityDeactivateAnimatorOnValue);
  SETTING(std::string, scrollAbilityDeactivateAnimatorOffValue);
  SETTING(float, scrollAbilityDeactivateAnimatorDuration, 3.0F);

  /// Graphic shown while the ability is the current scroll ability.
  SETTING(Tarq_GameObjectReference, scrollAbilityGraphic);
  SETTING(Tarq_GameObjectReference, scrollAbilitySubGraphic);
  SETTING(float, scrollAbilityGraphicActivateDelay, 0.0F);  // seconds after equipping before the graphic is shown
  /// Seconds after unequipping before the unequip graphic is shown.
  SETTING(float, scrollAbilityGraphicDeactivateDelay, 0.0F);
  SETTING(StartingPosition, scrollAbilityStartPosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, scrollAbilityPositionOnObject);
  SETTING(std::string, scrollAbilityPositionOnTag);
  /// The scroll graphic lasts scrollAbilityAestheticDuration (Duration) or stays (Persistant).
  SETTING(DurationType, scrollAbilityAestheticDurationType, DurationType::Duration);
  SETTING(float, scrollAbilityAestheticDuration, 0.0F);  // seconds
  /// Where a persistent scroll graphic rests while the ability is not the current scroll ability.
  SETTING(StartingPosition, scrollAbilityPersistantAestheticInactivePosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, scrollAbilityPersistantAestheticInactivePositionOnObject);
  SETTING(std::string, scrollAbilityPersistantAestheticInactivePositionOnTag);
};

}  // namespace tarq
