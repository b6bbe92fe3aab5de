#include "game/scene_scripts/fly_cam.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "game/scene_scripts/cursor.h"

namespace game {

REGISTER_COMPONENT(FlyCam);

// The pointer looks around only while this camera flies; once it is off, the cursor belongs to whatever comes next.
void FlyCam::OnEnable() { CaptureCursor(true); }

void FlyCam::OnDisable() { CaptureCursor(false); }

void FlyCam::OnFrame() {
  RecordRotation();
  Move();
}

void FlyCam::RecordRotation() {
  const float degreesPerUnit = cameraSensitivity * Time::frameTime();
  // A step that is not finite is skipped, and the yaw is kept within a turn, where a step of a few degrees still moves
  // it: either would otherwise stop the look for good, whatever the sensitivity later became.
  const float sideways = input_.GetXAxis("Mouse X") * degreesPerUnit;
  if (std::isfinite(sideways)) rotationX = engine::Wrap(rotationX + sideways, 360);
  const float upwards = input_.GetYAxis("Mouse Y") * degreesPerUnit;
  if (std::isfinite(upwards)) rotationY = std::clamp(rotationY + upwards, -90.0F, 90.0F);
  object().SetLocalRotation(Quaternion::FromEuler(-rotationY, rotationX, 0));
}

void FlyCam::Move() {
  const Vector3 heading =
      object().forward() * input_.GetYAxis("Vertical") + object().right() * input_.GetXAxis("Horizontal");
  Vector3 velocity = heading * (normalMoveSpeed * SpeedFactor());
  if (input_.GetKey(KeyCode::Space)) velocity += object().up() * climbSpeed;
  if (input_.GetKey(KeyCode::E)) velocity -= object().up() * climbSpeed;
  object().MoveBy(velocity * Time::frameTime());
}

float FlyCam::SpeedFactor() const {
  if (input_.GetKey(KeyCode::LeftShift) || input_.GetKey(KeyCode::RightShift)) return fastMoveFactor;
  if (input_.GetKey(KeyCode::LeftControl) || input_.GetKey(KeyCode::RightControl)) return slowMoveFactor;
  return 1;
}

}  // namespace game
