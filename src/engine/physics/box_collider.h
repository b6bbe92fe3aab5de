/*
 * A box whose size doubles as its change summary, so that a size written directly is noticed too.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  SETTINGS_OF(BoxCollider, Collider);
  SETTING(Vector3, size, 1, 1, 1);

  void SetSize(Vector3 value) { Change(size, value); }

 private:
  Dimensions dimensions() const override { return {size}; }
  physics::Shape WorldShape() const override;
};

}  // namespace engine
