#pragma once

#include "engine/core/vector.h"

namespace engine {

/// A rotation. The default is no rotation; `a * b` turns by b, then by a. Angles are in degrees.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  /// Applies z, then x (positive looks down), then y (positive is clockwise from above).
  static Quaternion FromEuler(Vector3 degrees);
  static Quaternion FromEuler(float x, float y, float z) { return FromEuler({x, y, z}); }
  static Quaternion AroundAxis(Vector3 axis, float degrees);
  /// No rotation for a zero `forward`. SceneObject::LookAlong keeps the present rotation instead.
  static Quaternion LookAlong(Vector3 forward, Vector3 up = Vector3::Up());
  /// The shortest turn from one direction to another.
  static Quaternion Between(Vector3 from, Vector3 to);

  /// Each angle in 0..360.
  Vector3 ToEuler() const;
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  /// No rotation when the length is zero or not finite.
  Quaternion Normalized() const;

  constexpr bool operator==(const Quaternion&) const = default;
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Vector3 operator*(Vector3 v) const {
    const Vector3 axis(x, y, z);
    const Vector3 twice = Cross(axis, v) * 2;
    return v + twice * w + Cross(axis, twice);
  }
};

constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline bool IsFinite(Quaternion q) { return std::isfinite(Dot(q, q)); }
float Angle(Quaternion a, Quaternion b);
/// Both take the short way and hold `t` to 0..1. Lerp is cheaper, Slerp turns at an even pace.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

}  // namespace engine
