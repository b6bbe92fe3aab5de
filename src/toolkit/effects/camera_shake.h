#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Shakes the position and field of view of the camera on its object with smooth noise. It stays for later shakes.
class Tarq_CameraShake : public Script {
 public:
  SETTINGS_OF(Tarq_CameraShake);

  SETTING(float, shakeDuration, 2.0F);              // seconds left; a shake runs while this is above 0
  SETTING(Vector3, shakeAmount, 1.0F, 1.0F, 0.0F);  // sideways, vertical, field of view
  SETTING(float, shakeSpeed, 2.0F);
  SETTING(bool, shake, false);  // starts a shake with these settings in the next frame
  /// Its value at time 0 scales the whole shake.
  SETTING(engine::Curve, Curve, engine::Curve::Eased(0, 1, 1, 0));
  SETTING(bool, DeltaMovement, true);  // the camera ends where it started; otherwise the offsets add up

  /// Ignored while a shake that was started runs, and while the component is off.
  void ActivateCameraShake(float duration, float amount, float speed);
  void ActivateCameraShake();
  /// Like ActivateCameraShake, but also while the component is off.
  void Shake(float duration, float amount, float speed);
  /// Takes the present offsets off the camera.
  void ResetCam();

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  Handle<Camera> meCamera;
  bool isShaking = false;
  int loadsAtStart = 0;  // a load since then ends the shake
  Vector3 lastPos;
  float lastFoV = 0.0F;
};

}  // namespace tarq
