#pragma once

#include "engine/core/geometry.h"

namespace engine {

/// Where a rectangle lies on its canvas. Its own points run from (0, 0) at the bottom left to `size`, in canvas units.
/// The surface is measured in pixels for a screen canvas, and in units from the centre for a world canvas.
struct PlacedRect {
  Vector2 size;
  Vector2 origin;
  Vector2 right{1, 0};  // one unit along its x, on the surface
  Vector2 up{0, 1};

  Vector2 ToSurface(Vector2 point) const { return origin + right * point.x + up * point.y; }
  /// A rectangle that is scaled to nothing gives a point outside itself.
  Vector2 FromSurface(Vector2 point) const {
    const float area = right.x * up.y - right.y * up.x;
    if (area == 0) return {-1, -1};
    const Vector2 offset = point - origin;
    return {(offset.x * up.y - offset.y * up.x) / area, (right.x * offset.y - right.y * offset.x) / area};
  }

  Rect rect() const { return {0, 0, size.x, size.y}; }
  Vector2 center() const { return ToSurface(size / 2); }
  bool Contains(Vector2 surfacePoint) const { return rect().Contains(FromSurface(surfacePoint)); }
};

}  // namespace engine
