#pragma once

#include "engine/core/vector.h"

namespace engine {

/// Three corners, ordered so that `Cross(b - a, c - a)` points out of the surface.
struct Triangle {
  Vector3 a;
  Vector3 b;
  Vector3 c;

  /// Points outwards and is twice as long as the area is large.
  Vector3 areaNormal() const { return Cross(b - a, c - a); }
};

}  // namespace engine
