#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What is shown, and which weapon is taken, when an ability group is switched.
struct GroupAestheticSettings {
  SETTINGS_OF(GroupAestheticSettings);

  SETTING(bool, useAbilityGroupEnableAesthetics, false);  // show the enable graphic and play the enable animations
  SETTING(Vector3, abilityGroupEnableAestheticsPositionOffset);
  SETTING(float, abilityGroupEnableAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, abilityGroupEnableAestheticsPositionRightOffset, 0.0F);

  SETTING(Tarq_AnimationClipReference, abilityGroupEnableAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, abilityGroupEnableAnimationRunnerMask);
  SETTING(float, abilityGroupEnableAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, abilityGroupEnableAnimationRunnerClipDelay, 0.0F);
  SETTING(float, abilityGroupEnableAnimationRunnerClipDuration, 1.0F);
  SETTING(std::string, abilityGroupEnableAnimatorParameter);
  SETTING(AnimatorParameterType, abilityGroupEnableAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, abilityGroupEnableAnimatorOnValue);
  SETTING(std::string, abilityGroupEnableAnimatorOffValue);
  SETTING(float, abilityGroupEnableAnimatorDuration, 3.0F);

  SETTING(Tarq_GameObjectReference, abilityGroupEnableGraphic);
  SETTING(Tarq_GameObjectReference, abilityGroupEnableSubGraphic);
  /// Seconds the graphic stays before it returns to the pool; 0 keeps it until the group is disabled.
  SETTING(float, abilityGroupEnableAestheticDuration, 0.0F);
  SETTING(float, abilityGroupEnableAestheticDelay, 0.0F);  // seconds
  SETTING(StartingPosition, abilityGroupEnableStartPosition, StartingPosition::Self);
  /// For Target: use the soft target when there is no target.
  SETTING(bool, abilityGroupEnablePositionAuxiliarySoftTarget, false);
  SETTING(Tarq_GameObjectReference, abilityGroupEnablePositionOnObject);
  SETTING(std::string, abilityGroupEnablePositionOnTag);

  SETTING(bool, equipWeaponOnEnable, false);
  SETTING(int, equipWeaponOnEnableID, 0);
  SETTING(bool, equipWeaponOnEnableQuickToggle, true);  // equip it at once, without the equip animation wait
  SETTING(bool, equipWeaponOnDisable, false);
  SETTING(int, equipWeaponOnDisableID, 0);
  SETTING(bool, equipWeaponOnDisableQuickToggle, true);
  SETTING(int, abilityGroupListChoice, 0);  // editor only
  SETTING(int, weaponEquipListChoice, -1);  // editor only
  SETTING(ObjectList, abilityGroupEnablePool);
};

}  // namespace tarq
