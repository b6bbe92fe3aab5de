#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "engine/core/geometry.h"
#include "engine/physics/triangle.h"

// Exact distances and sweeps of spheres and capsules. Bullet's iterative ones are off by millimetres and a few
// degrees against large shapes, which shows as a trembling character and as rays that miss edges.

namespace engine::physics {

/// A gap no wider than this, in metres, counts as none.
inline constexpr float kTouching = 1e-4F;

/// Whether a position or size can be computed with: finite, and far from overflowing when squared.
inline bool IsUsable(Vector3 v) { return v.SquaredLength() < 1e14F; }
inline bool IsUsable(const Bounds& bounds) { return IsUsable(bounds.center) && IsUsable(bounds.extents); }

inline Bounds Grown(const Bounds& bounds, float margin) {
  return {bounds.center, bounds.extents + Vector3::One() * margin};
}
/// Round all the places that `bounds` passes when it moves by `travel`.
inline Bounds Swept(const Bounds& bounds, Vector3 travel) {
  return {bounds.center + travel * 0.5F, bounds.extents + Abs(travel) * 0.5F};
}

/// All points within `radius` of the segment from `a` to `b`: a capsule, a sphere or a point.
struct Rounded {
  Vector3 a;
  Vector3 b;
  float radius = 0;

  Vector3 center() const { return (a + b) * 0.5F; }
  Rounded MovedBy(Vector3 offset) const { return {a + offset, b + offset, radius}; }
  Rounded GrownBy(float margin) const { return {a, b, radius + margin}; }
  Bounds bounds() const { return {center(), Abs(b - a) * 0.5F + Vector3::One() * radius}; }
};

struct CapsuleSize {
  float radius = 0;
  float halfHeight = 0;  // from the middle to a tip

  static CapsuleSize Scaled(float radius, float height, Vector3 scale) {
    const float scaledRadius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    return {scaledRadius, std::max(std::abs(height * scale.y) / 2, scaledRadius)};
  }
  Rounded Around(Vector3 center, Vector3 axis) const {
    return {center - axis * (halfHeight - radius), center + axis * (halfHeight - radius), radius};
  }
};

struct Box {
  Vector3 center;
  std::array<Vector3, 3> axes;
  Vector3 halfSize;

  static Box Turned(Vector3 center, Quaternion turn, Vector3 halfSize) {
    return {center, {turn * Vector3::Right(), turn * Vector3::Up(), turn * Vector3::Forward()}, halfSize};
  }
  Vector3 ToLocalDirection(Vector3 v) const { return {Dot(v, axes[0]), Dot(v, axes[1]), Dot(v, axes[2])}; }
  Vector3 ToWorldDirection(Vector3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }
  Bounds bounds() const {
    return {center, Abs(axes[0]) * halfSize.x + Abs(axes[1]) * halfSize.y + Abs(axes[2]) * halfSize.z};
  }
};

/// One of the pieces that every collider is made of.
using Convex = std::variant<Rounded, Box, Triangle>;

/// Where a probe meets, or comes nearest to, a piece.
struct Touch {
  float distance = 0;  // The gap (negative when they overlap); for a cast, the way travelled.
  Vector3 point;       // On the piece's surface.
  Vector3 normal;      // From the piece towards the probe.
};

Touch Nearest(const Rounded& probe, const Convex& piece);

/// Moves `probe` along the unit vector `direction`. A probe that starts overlapping hits at distance 0.
std::optional<Touch> Sweep(const Rounded& probe, Vector3 direction, float maxDistance, const Convex& piece);

/// A ray hits neither a piece that it starts inside nor the back of a triangle.
std::optional<Touch> CastRay(Vector3 origin, Vector3 direction, float maxDistance, const Convex& piece);

/// The unit normal of a triangle, however small it is.
Vector3 FaceNormal(const Triangle& triangle);

}  // namespace engine::physics
