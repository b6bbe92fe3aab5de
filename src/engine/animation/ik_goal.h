#pragma once

#include <array>

#include "engine/core/quaternion.h"

namespace engine {

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };

/// Where the end of a limb is pulled, in world space. A weight of 0 leaves the animation alone, 1 reaches the target.
struct IkTarget {
  Vector3 position;
  Quaternion rotation;
  float positionWeight = 0;
  float rotationWeight = 0;

  bool pulls() const { return positionWeight > 0 || rotationWeight > 0; }
};

/// By IkGoal.
using IkTargets = std::array<IkTarget, 4>;

}  // namespace engine
