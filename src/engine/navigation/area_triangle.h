#pragma once

#include "engine/core/geometry.h"
#include "engine/physics/triangle.h"

namespace engine {

/// A piece of the level's surface, and the area of the mesh that it yields if it can be walked on.
struct AreaTriangle {
  Triangle corners;
  int area = 0;

  Bounds bounds() const {
    return Bounds::FromCorners(Min(corners.a, Min(corners.b, corners.c)), Max(corners.a, Max(corners.b, corners.c)));
  }
};

}  // namespace engine
