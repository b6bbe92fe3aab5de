#pragma once

#include <array>

#include "engine/core/geometry.h"

namespace engine {

/// The space that a camera sees, as six planes that face inwards.
struct Frustum {
  std::array<Plane, 6> planes;

  /// Errs towards true for a box just beyond an edge.
  bool Intersects(const Bounds& bounds) const {
    for (const Plane& plane : planes) {
      if (plane.SignedDistance(bounds.center) + Dot(Abs(plane.normal), bounds.extents) < 0) return false;
    }
    return true;
  }
};

}  // namespace engine
