#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Makes an entity without a physics body fall. Once it has been on the ground for a while, this component switches
/// its navigation agent on again and removes itself.
class Tarq_Gravity : public Script {
 public:
  SETTINGS_OF(Tarq_Gravity);

  SETTING(bool, gravityEnabled, true);
  SETTING(float, groundedRemoveTime, 1.5F);  // seconds

  /// Follows the gravity events of the entity's state component, if it has one.
  void IntegrateWithTarq();
  void EnableGravity() { gravityEnabled = true; }
  void DisableGravity() { gravityEnabled = false; }
  void ApplyGravity();
  /// The fall so far is forgotten, as by one held still.
  void StopFalling() { gravityVelocity = {}; }

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Fall();

  EntityPtr meEntity;
  Handle<Tarq_StateManager> TarqEventsSM;
  Vector3 gravityVelocity;
  float lastTimeGravityApplied = 0.0F;  // game time at which the entity was last in the air
  bool keptOutOfPlay = false;
};

}  // namespace tarq
