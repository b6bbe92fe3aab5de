#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Holds the rotation that its object started with, however its parent turns.
class Tarq_FreezeRotation final : public Script {
 public:
  SETTINGS_OF(Tarq_FreezeRotation);

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  Quaternion startRotation;
};

}  // namespace tarq
