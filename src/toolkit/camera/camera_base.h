#pragma once

#include "engine/animation/humanoid.h"
#include "engine/scene/component.h"
#include "toolkit/entity/input_manager.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The pivot of the camera rig: it follows an object, orbits with the look input and turns to a lock-on target.
/// The camera is its child (see Tarq_Camera). Angles are in degrees and speeds in metres a second.
class Tarq_CameraBase : public Script {
 public:
  SETTINGS_OF(Tarq_CameraBase);
  SETTING(float, cameraFollowSpeed, 120.0F);
  SETTING(ObjectHandle, followTarget);
  SETTING(Vector3, followTargetOffset);  // along the rig's own axes
  SETTING(float, inputSensitivity, 30.0F);
  SETTING(float, clampAngle, 15.0F);   // the pitch limit, each way
  SETTING(bool, invertYAxis, true);    // pushing up looks down
  SETTING(bool, FPSMode, false);       // follows the head, and bends the spine with the pitch
  SETTING(Vector3, zoomTargetOffset);  // takes the place of followTargetOffset while zoomed
  SETTING(KeyCode, zoomKey, KeyCode::None);
  SETTING(std::string, zoomButton);
  SETTING(float, zoomInSpeed, 13.0F);
  SETTING(float, zoomClampAngle, 30.0F);
  SETTING(ObjectHandle, lockOnTarget);
  SETTING(Vector3, lockOnTargetOffset);         // in world space
  SETTING(bool, enableTarqIntegration, false);  // locks on to the target of the followed entity's controller
  SETTING(bool, hideLockMouse, true);
  SETTING(bool, enableRotation, true);
  SETTING(bool, rotationOnMouseHold, false);  // orbits only while the left or right mouse button is held

  static void BindOperations(engine::Operations<Tarq_CameraBase>& operations);

  /// That of the followed entity, when there is one.
  const Tarq_InputManager& GetInputManager() const;
  /// Asking also notes when a zoom began.
  bool InZoomMode();

  void SetFollowTarget(ObjectHandle newFollowTarget);
  void ClearFollowTarget();
  /// An absent or inactive target ends the lock-on; the followed object is ignored.
  void SetLockOnTarget(ObjectHandle newLockOnTarget);
  /// The orbit goes on from where the lock-on leaves it.
  void ClearLockOnTarget();
  /// While an ability waits for its target, the pitch holds still and the cursor can move.
  void TarqAbilityBeforeTargetToggleHandler(int abilityID, bool enabled);

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisable() override;

 private:
  /// The head in first person, when there is one; otherwise followTarget.
  ObjectHandle FollowTarget() const;
  ObjectHandle FollowedBone(engine::HumanoidBone bone) const;
  void IntegrateWithTarq();
  void Unsubscribe();
  void OrbitFrom(Quaternion rotation);
  void RotateCamera();
  void LockOnTargetHandler();
  void BendSpine();
  Vector3 PointBeside(Vector3 followed, Vector3 offset) const;
  Vector3 ClearOfScenery(Vector3 followed, Vector3 offset) const;
  void MoveCamera();

  float currentXRot = 0;  // yaw
  float currentYRot = 0;  // pitch, positive downwards
  bool enableYRotation = true;
  bool lookedAtTarget = false;  // turned to the lock-on target in the last frame
  float zoomStartTime = 0;      // 0 while not zoomed
  Tarq_InputManager inputManager;
  Handle<Tarq_Controller> followTargetTarq;
  EntityPtr tarqEntity;
};

}  // namespace tarq
