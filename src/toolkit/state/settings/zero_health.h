#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What happens when health runs out.
struct StateZeroHealthSettings {
  SETTINGS_OF(StateZeroHealthSettings);

  SETTING(bool, swapModelOnZeroHealth, false);  // at zero health, deactivate one object and activate another
  SETTING(Tarq_GameObjectReference, swapModelToDisable);
  /// Object activated by the swap; only when it is this component's object or lies below it.
  SETTING(Tarq_GameObjectReference, swapModelToEnable);
  SETTING(bool, disableEntityOnZeroHealth, true);  // at zero health, switch the entity off through the facade's Disable
  SETTING(float, disableDelay, 1.5F);              // seconds
  SETTING(bool, stopMovementOnZeroHealth, true);   // while at zero health, keep the entity's movement stopped
  SETTING(bool, stopMovementOnZeroHealthFreezePosition, true);
  SETTING(bool, stopMovementOnZeroHealthDisableComponents, false);

  SETTING(Tarq_AnimationClipReference, zeroHealthAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, zeroHealthAnimationRunnerMask);
  SETTING(float, zeroHealthAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, zeroHealthAnimationRunnerClipDelay, 0.0F);
  SETTING(float, zeroHealthAnimationRunnerClipDuration, 1.0F);
  SETTING(std::string, zeroHealthAnimationAnimatorParameter);
  SETTING(AnimatorParameterType, zeroHealthAnimationAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, zeroHealthAnimationAnimatorOnValue);
  SETTING(std::string, zeroHealthAnimationAnimatorOffValue);
  SETTING(float, zeroHealthAnimationAnimatorDuration, 3.0F);
};

}  // namespace tarq
