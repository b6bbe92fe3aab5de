#pragma once

#include "game/fwd.h"

namespace game {

/// Spins its object about its own axes.
class RotateObject final : public Script {
 public:
  SETTINGS_OF(RotateObject);
  SETTING(bool, rotationEnabled);
  // In degrees a second
  SETTING(float, xRotationSpeed);
  SETTING(float, yRotationSpeed);
  SETTING(float, zRotationSpeed, 100);
  SETTING(float, Delay);  // seconds from its start until the rotation is enabled

  static void BindOperations(Operations<RotateObject>& operations);

  void EnableRotation() { rotationEnabled = true; }
  void Rotate();

  void OnStart() override;
  void OnPhysicsStep() override;
};

}  // namespace game
