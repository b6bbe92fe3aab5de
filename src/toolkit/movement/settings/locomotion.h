#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Walking, running and sprinting. Speeds are in metres a second and times in seconds.
struct LocomotionSettings {
  SETTINGS_OF(LocomotionSettings);

  SETTING(bool, allowMovement, true);
  SETTING(float, enableMovementDelay, 0.0F);
  SETTING(float, disableMovementDelay, 0.0F);
  SETTING(bool, TarqIntegration, true);  // obeys the state component's movement and gravity events
  SETTING(bool, FPSMode, false);         // faces the way the camera does

  SETTING(float, moveForce, 5.0F);  // the running speed
  SETTING(bool, useAcceleratedMovement, true);
  SETTING(float, moveAcceleration, 4.0F);  // metres a second, each second
  SETTING(bool, enableMaxAcceleratedAnimation, true);
  SETTING(float, intervalFromMaxAccelerationToAnimation, 2.5F);

  SETTING(KeyCode, walkToggleKey, KeyCode::Comma);
  SETTING(std::string, walkToggleButton, "Walk");
  SETTING(bool, toggleWalkFromLightInput, true);
  SETTING(bool, walkInIdleOnly, true);
  SETTING(std::string, walkAniParameter, "Walking");

  SETTING(float, sprintForce, 7.0F);
  SETTING(std::string, sprintButton, "Sprint");
  SETTING(KeyCode, sprintKey, KeyCode::LeftShift);
  SETTING(bool, enableSprintToggle, true);  // a sprint lasts for as long as the character moves
  SETTING(bool, enableSprintJumping, false);
  SETTING(bool, animateIntoSprint, false);
  SETTING(Tarq_AnimationClipReference, animateIntoSprintClip);
  SETTING(float, animateIntoSprintClipSpeed, 1.0F);
  SETTING(bool, animateAfterSprint, false);
  SETTING(Tarq_AnimationClipReference, animateAfterSprintClip);
  SETTING(float, animateAfterSprintClipSpeed, 1.5F);
};

}  // namespace tarq
