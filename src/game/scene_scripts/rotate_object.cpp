/*
 * A delayed call set up at the start raises the flag, and while it is up each physics step turns
 * the object.
 */
#include "game/scene_scripts/rotate_object.h"

#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace game {

REGISTER_COMPONENT(RotateObject);

void RotateObject::BindOperations(Operations<RotateObject>& operations) {
  operations.Add("EnableRotation", &RotateObject::EnableRotation);
  operations.Add("Rotate", &RotateObject::Rotate);
}

void RotateObject::Rotate() {
  // At 100 degrees a second, a time of 0.02 seconds turns it by 2 degrees. Called as an operation,
  // this turns it even while the flag is down.
  object().Rotate(Vector3(xRotationSpeed, yRotationSpeed, zRotationSpeed) * Time::frameTime());
}

void RotateObject::OnStart() {
  CallAfter("EnableRotation", Delay, [this] { EnableRotation(); });
}

void RotateObject::OnPhysicsStep() {
  if (rotationEnabled) Rotate();
}

}  // namespace game
