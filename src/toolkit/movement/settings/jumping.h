/*
 * Two plain groups of tunable values, one for leaving the ground and one for coming back to it,
 * with defaults and no logic of their own.
 */
#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

struct JumpingSettings {
  SETTINGS_OF(JumpingSettings);

  // Off by default although the double jump below is on, so the defaults alone do not allow a
  // jump.
  SETTING(bool, allowJumping, false);
  SETTING(bool, allowDoubleJump, true);
  SETTING(std::string, jumpButton, "Jump");
  SETTING(float, jumpForce, 12.0F);  // metres a second, upwards
  SETTING(bool, allowGravity, true);
};

struct LandingSettings {
  SETTINGS_OF(LandingSettings);

  SETTING(bool, enableLandingAnimations, true);
  // The clips have no default here, while their speeds start at 1.
  SETTING(Tarq_AnimationClipReference, landingClip);  // standing still
  SETTING(float, landingClipSpeed, 1.0F);
  SETTING(Tarq_AnimationClipReference, landingRunClip);  // on the move, after a longer jump
  SETTING(float, landingRunClipSpeed, 1.0F);
  SETTING(Tarq_AnimationClipReference, landingImpactClip);  // after a long fall
  SETTING(float, landingImpactClipSpeed, 1.0F);
  SETTING(bool, landingImpactShakeCamera, true);
  SETTING(float, landingImpactShakeCameraDelay, 0.1F);
  SETTING(float, landingImpactShakeCameraDuration, 0.2F);
  SETTING(float, landingImpactShakeCameraAmount, 0.2F);
  SETTING(float, landingImpactShakeCameraSpeed, 15.0F);
};

}  // namespace tarq
