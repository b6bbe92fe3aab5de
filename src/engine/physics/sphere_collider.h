#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// Stays round under an uneven scale, of which it takes the largest axis.
class SphereCollider final : public Collider {
 public:
  SETTINGS_OF(SphereCollider, Collider);
  SETTING(float, radius, 0.5F);

  void SetRadius(float value) { Change(radius, value); }

 private:
  Dimensions dimensions() const override { return {{radius, 0, 0}}; }
  physics::Shape WorldShape() const override;
};

}  // namespace engine
