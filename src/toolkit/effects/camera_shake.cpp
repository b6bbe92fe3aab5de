/*
 * Moves the camera by smooth noise in each late frame while time is left, then takes the offsets
 * off. Starting a shake only records its values; OnLateFrame does the moving and counts
 * shakeDuration itself down, so that one field is both setting and clock. The offsets last applied
 * are remembered, which lets a frame apply just the change and lets ResetCam undo the rest.
 */
#include "toolkit/effects/camera_shake.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "toolkit/state/restorations.h"

namespace tarq {
namespace {

/// In -0.5..0.5.
float CenteredNoise(float x, float y) { return engine::PerlinNoise(x, y) - 0.5F; }

}  // namespace

void Tarq_CameraShake::OnCreate() { meCamera = object().GetComponent<Camera>(); }

void Tarq_CameraShake::ActivateCameraShake(float duration, float amount, float speed) {
  if (live()) Shake(duration, amount, speed);
}

void Tarq_CameraShake::ActivateCameraShake() { ActivateCameraShake(shakeDuration, shakeAmount.x, shakeSpeed); }

void Tarq_CameraShake::Shake(float duration, float amount, float speed) {
  if (isShaking || !meCamera) return;
  // A shake that runs from the settings alone leaves isShaking false and can be under way here, so
  // its offsets come off first.
  ResetCam();
  shakeAmount = {amount, amount, 0};
  shakeSpeed = speed;
  shakeDuration = duration;
  // Without duration the flag must stay false: OnLateFrame returns early then, would never clear
  // it, and later shakes would be refused.
  isShaking = duration > 0;
  loadsAtStart = Restorations::OfWorld().loads;
}

void Tarq_CameraShake::ResetCam() {
  if (DeltaMovement) object().MoveBy(object().ToWorldDirection(-lastPos));
  if (meCamera) meCamera->fieldOfView -= lastFoV;
  lastPos = {};
  lastFoV = 0;
}

void Tarq_CameraShake::OnFrame() {
  if (std::exchange(shake, false)) ActivateCameraShake();
}

void Tarq_CameraShake::OnLateFrame() {
  if (shakeDuration <= 0 || !meCamera) return;
  // One under way when a load comes belongs to the moment before it, and ends there.
  if (Restorations::OfWorld().loads != loadsAtStart) shakeDuration = 0;
  shakeDuration -= Time::frameTime();
  if (shakeDuration <= 0) {
    ResetCam();
    isShaking = false;
    return;
  }

  const float t = shakeDuration * shakeSpeed;
  const Vector3 amplitude = shakeAmount * Curve.Evaluate(0);
  // Swapped noise coordinates keep the two axes from moving alike. With 1.5 seconds left and speed
  // 2, t is 3, and the samples are at (3, 6) and (6, 3).
  const Vector3 nextPos = object().right() * (CenteredNoise(t, 2 * t) * amplitude.x) +
                          object().up() * (CenteredNoise(2 * t, t) * amplitude.y);
  const float nextFoV = CenteredNoise(2 * t, 2 * t) * amplitude.z;

  // Only the change is added, so other changes to the field of view survive: from 0.2 to -0.1 adds
  // -0.3.
  meCamera->fieldOfView += nextFoV - lastFoV;
  object().MoveBy(object().ToWorldDirection(DeltaMovement ? nextPos - lastPos : nextPos));
  lastPos = nextPos;
  lastFoV = nextFoV;
}

REGISTER_COMPONENT(Tarq_CameraShake);

}  // namespace tarq
