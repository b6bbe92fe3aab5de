/*
 * Gathers what an ability may show while it reloads: the switch for the whole group, where
 * animations play, an animation clip and an animator parameter to drive, and a graphic with its
 * placement and duration. The struct is plain data with no logic, each entry declared through
 * SETTING with a type, a name and, where needed, a default.
 */
#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What is shown while an ability reloads.
struct AbilityReloadAestheticSettings {
  SETTINGS_OF(AbilityReloadAestheticSettings);

  SETTING(bool, useReloadAbilityAesthetics, false);  // show graphics and play animations when the ability reloads

  // The three flags are independent, so several can be on at once; by default the entity alone is
  // animated.
  SETTING(bool, reloadAbilityAnimateOnEntity, true);
  SETTING(bool, reloadAbilityAnimateOnScrollGraphic, false);
  SETTING(bool, reloadAbilityAnimateOnWeapon, false);

  SETTING(Vector3, reloadAbilityAestheticsPositionOffset);
  SETTING(float, reloadAbilityAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, reloadAbilityAestheticsPositionRightOffset, 0.0F);

  SETTING(std::string, reloadAbilityAnimatorParameter);
  SETTING(Tarq_AnimationClipReference, reloadAbilityAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, reloadAbilityAnimationRunnerMask);
  SETTING(float, reloadAbilityAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, reloadAbilityAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, reloadAbilityAnimationRunnerOnEntity, true);
  SETTING(bool, reloadAbilityAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, reloadAbilityAnimationRunnerOnWeapon, false);
  SETTING(AnimatorParameterType, reloadAbilityAnimatorParameterType, AnimatorParameterType::Float);
  // Both values are held as text whatever reloadAbilityAnimatorParameterType says, so a change of
  // that type means checking these strings too.
  SETTING(std::string, reloadAbilityAnimatorOnValue);
  SETTING(std::string, reloadAbilityAnimatorOffValue);

  SETTING(Tarq_GameObjectReference, reloadAbilityGraphic);
  SETTING(Tarq_GameObjectReference, reloadAbilitySubGraphic);
  SETTING(float, reloadAbilityAestheticDuration, 2.0F);  // seconds
  SETTING(StartingPosition, reloadAbilityStartPosition, StartingPosition::Self);
  SETTING(Tarq_GameObjectReference, reloadAbilityPositionOnObject);
  SETTING(std::string, reloadAbilityPositionOnTag);
};

}  // namespace tarq
