#pragma once

#include <optional>

#include "engine/core/quaternion.h"

namespace engine {

/// Scale, then rotation, then translation. Nothing is ever sheared.
struct Transform {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();

  constexpr Vector3 Apply(Vector3 point) const { return position + rotation * Scale(scale, point); }
  /// An axis scaled to nothing gives 0.
  Vector3 ApplyInverse(Vector3 point) const;
  /// `child`, given relative to this transform, in the space that this one is given in.
  constexpr Transform operator*(const Transform& child) const {
    return {Apply(child.position), rotation * child.rotation, Scale(scale, child.scale)};
  }
  /// The reverse of operator*.
  Transform RelativeTo(const Transform& parent) const;
};

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();  // of length 1, or zero

  constexpr Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

  constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vector3 normal = Vector3::Up();
  float offset = 0;

  static Plane Through(Vector3 point, Vector3 normal);
  /// Positive on the side that the normal points to.
  constexpr float SignedDistance(Vector3 point) const { return Dot(normal, point) + offset; }
  /// How far along the ray the plane lies; nothing when it is parallel or behind.
  std::optional<float> Intersect(const Ray& ray) const;
};

/// A box along the world's axes.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  static constexpr Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) / 2, (max - min) / 2}; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr Vector3 size() const { return extents * 2; }

  constexpr Vector3 ClosestPoint(Vector3 point) const { return Max(min(), Min(max(), point)); }
  constexpr bool Contains(Vector3 point) const { return ClosestPoint(point) == point; }
  bool Intersects(const Bounds& other) const;
  void Include(Vector3 point);
  void Include(const Bounds& other);
  /// The smallest bounds round this box after it was transformed.
  Bounds Transformed(const Transform& transform) const;
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
