#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Keeps the front of its object towards the main camera, and upright on the screen.
class Tarq_TurnToCamera final : public Script {
 public:
  SETTINGS_OF(Tarq_TurnToCamera);

  void OnFrame() override;
};

}  // namespace tarq
