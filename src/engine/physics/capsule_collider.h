#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A capsule along its object's up axis, with its middle at `offset`.
class CapsuleCollider final : public Collider {
 public:
  SETTINGS_OF(CapsuleCollider, Collider);
  SETTING(float, radius, 0.5F);
  SETTING(float, height, 2.0F);  // from tip to tip; less than twice the radius gives a sphere

  void SetRadius(float value) { Change(radius, value); }
  void SetHeight(float value) { Change(height, value); }

 private:
  Dimensions dimensions() const override { return {{radius, height, 0}}; }
  physics::Shape WorldShape() const override;
};

}  // namespace engine
