/*
 * Holds the settings for drawing, holding and putting away a weapon, as defaults without logic.
 * Equipping and unequipping have matching sets of fields, each offering an animation-runner clip
 * and an animator parameter with its own targets. Between them stand the hand IK settings, one set
 * per hand. Timings are separate fields, so changing one leaves the others as they were.
 */
#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"
#include "toolkit/weapons/weapon_enums.h"

namespace tarq {

/// How a weapon is drawn (Enable), held and put away (Disable).
struct WeaponEquipSettings {
  SETTINGS_OF(WeaponEquipSettings);

  /// Stop the entity's movement for the equip or unequip duration.
  SETTING(bool, weaponSwitchTemporarilyDisableMovement, true);
  SETTING(bool, weaponSwitchDisableMovementFreezePosition, false);
  SETTING(bool, weaponSwitchDisableMovementDisableComponents, true);  // that stop switches the movement components off
  SETTING(bool, weaponSwitchTemporarilyDisableAbilityActivation, true);  // block ability activation while switching
  // Not derived from the two durations below: raising enableDuration to 2 leaves this at 1.
  SETTING(float, disableAbilityActivationDuration, 1.0F);                // seconds
  SETTING(float, enableDuration, 1.0F);                                  // seconds that equipping takes
  SETTING(float, disableDuration, 1.0F);                                 // seconds that unequipping takes
  SETTING(bool, enableWeaponOnInput, false);  // the weapon is equipped by its own key or button
  // Selects between the button and the key below. The default is a key, but that key is None, so
  // turning on enableWeaponOnInput alone names no input.
  SETTING(InputType, weaponEnableInputType, InputType::Key);
  SETTING(std::string, weaponEnableButton);
  SETTING(KeyCode, weaponEnableKey, KeyCode::None);
  SETTING(bool, useWeaponEquipAnimations, true);

  SETTING(Tarq_AnimationClipReference, weaponEnableAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponEnableAnimationRunnerMask);
  SETTING(float, weaponEnableAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponEnableAnimationRunnerClipDelay, 0.0F);
  // The clip's own duration, stored apart from enableDuration even though both start at 1.
  SETTING(float, weaponEnableAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, weaponEnableAnimationRunnerOnEntity, true);
  SETTING(bool, weaponEnableAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, weaponEnableAnimationRunnerOnWeapon, false);
  SETTING(std::string, weaponEnableAnimatorParameter);
  SETTING(AnimatorParameterType, weaponEnableAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, weaponEnableAnimatorOnValue);
  SETTING(std::string, weaponEnableAnimatorOffValue);
  // Starts at 3 while enableDuration starts at 1, so the two need setting together if they are
  // meant to match.
  SETTING(float, weaponEnableAnimatorDuration, 3.0F);
  SETTING(bool, weaponEnableAnimateOnEntity, true);
  SETTING(bool, weaponEnableAnimateOnScrollGraphic, false);
  SETTING(bool, weaponEnableAnimateOnWeapon, false);

  // The default of None selects no target, although the weight below already starts at full.
  SETTING(WeaponIKTargetType, weaponLeftHandIKTargetType, WeaponIKTargetType::None);
  SETTING(float, weaponLeftHandIKWeight, 1.0F);
  // Despite the name, a larger value means a slower change: 0.5 reaches full weight in half a
  // second, 2 takes two seconds.
  SETTING(float, weaponLeftHandIKTransitionSpeed, 0.5F);  // seconds to full weight
  SETTING(Tarq_GameObjectReference, weaponLeftHandIKOnObject);
  SETTING(std::string, weaponLeftHandIKOnTag);

  // Set apart from the left hand, so the hands can differ in target, weight and timing.
  SETTING(WeaponIKTargetType, weaponRightHandIKTargetType, WeaponIKTargetType::None);
  SETTING(float, weaponRightHandIKWeight, 1.0F);
  SETTING(float, weaponRightHandIKTransitionSpeed, 0.5F);  // seconds to full weight
  SETTING(Tarq_GameObjectReference, weaponRightHandIKOnObject);
  SETTING(std::string, weaponRightHandIKOnTag);

  // From here on the fields mirror the weaponEnable ones for putting the weapon away; nothing is
  // carried over from that set, so a clip chosen there must be chosen here too.
  SETTING(Tarq_AnimationClipReference, weaponDisableAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponDisableAnimationRunnerMask);
  SETTING(float, weaponDisableAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponDisableAnimationRunnerClipDelay, 0.0F);
  SETTING(float, weaponDisableAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, weaponDisableAnimationRunnerOnEntity, true);
  SETTING(bool, weaponDisableAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, weaponDisableAnimationRunnerOnWeapon, false);
  SETTING(std::string, weaponDisableAnimatorParameter);
  SETTING(AnimatorParameterType, weaponDisableAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, weaponDisableAnimatorOnValue);
  SETTING(std::string, weaponDisableAnimatorOffValue);
  // Independent of disableDuration, which starts at 1.
  SETTING(float, weaponDisableAnimatorDuration, 3.0F);
  SETTING(bool, weaponDisableAnimateOnEntity, true);
  SETTING(bool, weaponDisableAnimateOnScrollGraphic, false);
  SETTING(bool, weaponDisableAnimateOnWeapon, false);
};

}  // namespace tarq
