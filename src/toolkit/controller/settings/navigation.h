#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How a computer-controlled entity wanders, and finds and approaches a destination.
struct ControllerNavigationSettings {
  SETTINGS_OF(ControllerNavigationSettings);

  SETTING(bool, navAIEnabled, false);
  /// Leave idle stance when a destination is set and enter it when none can be found.
  SETTING(bool, navAIToggleIdleMode, false);
  /// A destination carrying one of these tags puts the entity into idle stance instead.
  SETTING(TextList, navAITriggerIdleModeForTags);
  /// The agent's speed is 0 while the idle stance is being switched.
  SETTING(bool, navAIPreventMovementWhenSwitchingIdleMode, false);

  SETTING(bool, wanderTillDestinationSet, false);  // wander while there is no destination
  SETTING(float, wanderInterval, 10.0F);           // seconds
  /// Radius around the entity for a wander point, and how far the mesh is searched from it.
  SETTING(float, wanderAreaRange, 20.0F);
  SETTING(float, wanderSpeed, 2.0F);  // agent speed while wandering

  SETTING(Tarq_AnimationClipReference, wanderAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, wanderAnimationRunnerMask);
  SETTING(float, wanderAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, wanderAnimationRunnerClipDelay, 0.0F);
  SETTING(float, wanderAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, wanderAnimationRunnerEnableWeaponAnimationOverrides, false);
  SETTING(std::string, wanderAnimatorParameter);
  SETTING(AnimatorParameterType, wanderAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, wanderAnimatorOnValue);
  SETTING(std::string, wanderAnimatorOffValue);
  SETTING(float, wanderAnimatorDuration, 3.0F);

  SETTING(TextList, destinationTags);                  // tags that make an entity a destination, tried in list order
  SETTING(bool, randomizeDestinationTags, false);      // shuffle destinationTags itself before each search
  SETTING(float, destinationSearchRadius, 25.0F);      // search radius; a destination farther away than this is dropped
  SETTING(float, aiNavNewDestinationInterval, 15.0F);  // seconds
  SETTING(float, speed, 5.0F);                         // agent speed towards the destination
  SETTING(float, navSpeedAdjustment, 0.0F);            // the sum of what effects add to the speed
  SETTING(float, navWeaponSpeedAdjustment, 0.0F);      // what the equipped weapon adds to the speed

  SETTING(Tarq_AnimationClipReference, toDestinationAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, toDestinationAnimationRunnerMask);
  SETTING(float, toDestinationAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, toDestinationAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, toDestinationAnimationRunnerEnableWeaponAnimationOverrides, false);
  SETTING(std::string, toDestinationAnimatorParameter);
  SETTING(AnimatorParameterType, toDestinationAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, toDestinationAnimatorOnValue);
  SETTING(std::string, toDestinationAnimatorOffValue);

  SETTING(float, minimumStopDistance, 5.0F);
  SETTING(float, maximumStopDistance, 13.0F);
  /// The entity has not arrived while its agent still moves along a path.
  SETTING(bool, stopDistanceCheckVelocity, false);
  SETTING(bool, alwaysFaceDestination, true);  // turn towards the destination every physics step
  SETTING(float, faceDestinationTurnSpeed, 20.0F);
  SETTING(bool, lineOfSightRequired, false);  // only entities in sight can become the destination
  SETTING(float, lineOfSightRange, 25.0F);    // sight limit, compared with the agent's remaining path length
};

}  // namespace tarq
