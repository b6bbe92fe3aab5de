/*
 * Holds the tunable values for what a computer-controlled entity does around its destination, and
 * contains no logic itself. Circling and stepping each have an enabling switch, off by default,
 * and their own interval and speed settings. Five animation groups repeat one pattern, for
 * circling left, circling right, moving back, moving forward and falling: first the settings of an
 * animation runner clip, then an animator parameter with its type, on value and off value.
 */
#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How a computer-controlled entity circles its destination, steps back and forth, and falls.
struct ControllerFootworkSettings {
  SETTINGS_OF(ControllerFootworkSettings);

  SETTING(bool, enableRotationBehaviour, false);  // the entity may circle its destination once there
  SETTING(float, rotationInterval, 25.0F);        // least seconds between circlings
  SETTING(float, rotationSpeed, 10.0F);           // degrees per second while circling

  // Left and right have separate groups, so a change to one side's clip, speed or parameter does
  // not carry over to the other.
  SETTING(Tarq_AnimationClipReference, rotateAroundLeftAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, rotateAroundLeftAnimationRunnerMask);
  SETTING(float, rotateAroundLeftAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, rotateAroundLeftAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, rotateAroundLeftAnimationRunnerEnableWeaponAnimationOverrides, false);
  SETTING(std::string, rotateAroundLeftAnimatorParameter);
  SETTING(AnimatorParameterType, rotateAroundLeftAnimatorParameterType, AnimatorParameterType::Float);
  // The on and off values are text whatever the parameter type is, so a change of type also needs
  // values that suit it, for instance a number for Float.
  SETTING(std::string, rotateAroundLeftAnimatorOnValue);
  SETTING(std::string, rotateAroundLeftAnimatorOffValue);

  SETTING(Tarq_AnimationClipReference, rotateAroundRightAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, rotateAroundRightAnimationRunnerMask);
  SETTING(float, rotateAroundRightAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, rotateAroundRightAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, rotateAroundRightAnimationRunnerEnableWeaponAnimationOverrides, false);
  SETTING(std::string, rotateAroundRightAnimatorParameter);
  SETTING(AnimatorParameterType, rotateAroundRightAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, rotateAroundRightAnimatorOnValue);
  SETTING(std::string, rotateAroundRightAnimatorOffValue);

  // At the default 10 degrees per second this band gives arcs of 40 to 90 degrees (4 x 10 and 9 x
  // 10), well short of a full circle. The limits are separate fields, so raising the minimum past
  // 9 means raising the maximum too.
  SETTING(float, rotationMinDuration, 4.0F);  // band of a circling's duration in seconds
  SETTING(float, rotationMaxDuration, 9.0F);

  // Independent of enableRotationBehaviour, and one switch covers both directions of stepping.
  SETTING(bool, enableDistanceBehaviour, false);  // the entity may step closer or back once there
  SETTING(float, distanceChangeInterval, 40.0F);  // least seconds between distance changes
  SETTING(float, moveBackSpeed, 1.0F);            // units per second when stepping back

  SETTING(Tarq_AnimationClipReference, moveBackAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, moveBackAnimationRunnerMask);
  SETTING(float, moveBackAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, moveBackAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, moveBackAnimationRunnerEnableWeaponAnimationOverrides, false);
  SETTING(std::string, moveBackAnimatorParameter);
  SETTING(AnimatorParameterType, moveBackAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, moveBackAnimatorOnValue);
  SETTING(std::string, moveBackAnimatorOffValue);

  SETTING(float, moveForwardSpeed, 1.0F);  // agent speed when stepping closer

  SETTING(Tarq_AnimationClipReference, moveForwardAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, moveForwardAnimationRunnerMask);
  SETTING(float, moveForwardAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, moveForwardAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, moveForwardAnimationRunnerEnableWeaponAnimationOverrides, false);
  SETTING(std::string, moveForwardAnimatorParameter);
  SETTING(AnimatorParameterType, moveForwardAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, moveForwardAnimatorOnValue);
  SETTING(std::string, moveForwardAnimatorOffValue);

  // Falling has no switch, interval or movement speed among these settings, just its animations.
  SETTING(Tarq_AnimationClipReference, aiFallAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, aiFallAnimationRunnerMask);
  SETTING(float, aiFallAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, aiFallAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, aiFallAnimationRunnerEnableWeaponAnimationOverrides, false);
  SETTING(std::string, aiFallAnimatorParameter);
  SETTING(AnimatorParameterType, aiFallAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, aiFallAnimatorOnValue);
  SETTING(std::string, aiFallAnimatorOffValue);
};

}  // namespace tarq
