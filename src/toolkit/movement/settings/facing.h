#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Facing a target or the crosshair, and the inputs that let go of them for some seconds.
struct StrafingSettings {
  SETTINGS_OF(StrafingSettings);

  SETTING(ObjectHandle, lockOnTarget);
  SETTING(bool, useLockOnMovement, true);
  SETTING(std::string, tempLockOffButton, "Dodge");
  SETTING(KeyCode, tempLockOffKey, KeyCode::Mouse1);
  SETTING(float, tempLockOffDuration, 0.75F);

  SETTING(bool, enableCrosshairMovement, false);
  SETTING(KeyCode, crosshairModeKey, KeyCode::None);
  SETTING(std::string, crosshairModeButton, "Aim");
  SETTING(bool, useCrosshairAnimation, true);
  SETTING(KeyCode, tempCrossOffKey, KeyCode::None);
  SETTING(std::string, tempCrossOffButton, "Sprint");
  SETTING(float, tempCrossOffDuration, 0.75F);
};

/// Turning towards the move, and the clips for sharp turns. Each is cut at its stop percentage.
struct TurningSettings {
  SETTINGS_OF(TurningSettings);

  SETTING(bool, allowRotation, true);
  SETTING(bool, rotationToggleWithMovement, false);
  SETTING(float, rotationMoveSpeed, 30.0F);          // the share of the turn made in a frame, over the frame's time
  SETTING(float, rotationDrag, 0.0F);                // the squared speed must exceed this
  SETTING(float, rotationStopMovementLeeway, 0.5F);  // seconds without turning after movement was stopped

  SETTING(bool, enableAdvancedRotation, true);
  SETTING(Tarq_AnimationClipReference, acceleratedRotationClip);  // turning about on the run
  SETTING(Tarq_AvatarMaskReference, acceleratedRotationClipMask);
  SETTING(float, acceleratedRotationClipSpeed, 2.0F);
  SETTING(float, acceleratedRotationStopPercentage, 70.0F);
  SETTING(Tarq_AnimationClipReference, advancedRotation180Clip);
  SETTING(Tarq_AvatarMaskReference, advancedRotation180ClipMask);
  SETTING(float, advancedRotation180ClipSpeed, 2.0F);
  SETTING(float, advancedRotation180StopPercentage, 70.0F);
  SETTING(Tarq_AnimationClipReference, advancedRotationRightClip);
  SETTING(Tarq_AvatarMaskReference, advancedRotationRightClipMask);
  SETTING(float, advancedRotationRightClipSpeed, 2.0F);
  SETTING(float, advancedRotationRightStopPercentage, 70.0F);
  SETTING(Tarq_AnimationClipReference, advancedRotationLeftClip);
  SETTING(Tarq_AvatarMaskReference, advancedRotationLeftClipMask);
  SETTING(float, advancedRotationLeftClipSpeed, 2.0F);
  SETTING(float, advancedRotationLeftStopPercentage, 70.0F);
};

}  // namespace tarq
