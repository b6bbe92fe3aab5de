#pragma once

#include <optional>

#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "toolkit/entity/input_manager.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Keeps the camera at a distance from its parent, the rig, along the direction in which it was placed, and in front of
/// any scenery between the two. Distances are in metres.
class Tarq_Camera : public Script {
 public:
  SETTINGS_OF(Tarq_Camera);
  SETTING(float, desiredDistance, 5.0F);  // the wheel changes it
  SETTING(float, minCameraDistance, 3.0F);
  SETTING(float, maxCameraDistance, 6.0F);
  SETTING(float, smooth, 5.0F);  // the share of the way covered in a frame, over the frame's time
  SETTING(TextList, IgnoreCollisionTags);

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  /// Where the way from one point to another stops short of the scenery that would pull this camera in; the end
  /// itself when there is none.
  Vector3 ShortOfScenery(Vector3 from, Vector3 to) const;

 private:
  const Tarq_InputManager& inputManager() const;
  void DesiredDistanceHandler();
  void SetCurrentDistance();
  std::optional<engine::RayHit> SceneryBetween(Vector3 from, Vector3 to) const;
  bool SeesThrough(const SceneObject& obstacle) const;
  void MoveCamera();

  Vector3 cameraDirection;        // in the rig's space
  std::optional<Vector3> leftAt;  // the local position when it was last switched off
  float currentDistance = 0;
  Tarq_InputManager _inputManager;  // for a camera without a rig
};

}  // namespace tarq
