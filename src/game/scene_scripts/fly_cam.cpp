#include "game/scene_scripts/fly_cam.h"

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
  rotationX += input_.GetXAxis("Mouse X") * degreesPerUnit;
  rotationY = std::clamp(rotationY + input_.GetYAxis("Mouse Y") * degreesPerUnit, -90.0F, 90.0F);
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
