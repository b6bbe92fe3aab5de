/*
 * Provides 2D, 3D and 4D float vectors as plain values, with most of the arithmetic inline and
 * constexpr. The operators build on each other: compound assignments call the binary ones, and Max
 * and Abs come down to Min. kTinyLength decides in Normalized, IsZero and Approximately when a
 * length counts as none. The longer Vector3 functions are only declared here and are defined in
 * vector.cpp.
 */
#pragma once

#include <cmath>

#include "engine/core/scalar.h"

namespace engine {

/// A vector no longer than this has no direction.
inline constexpr float kTinyLength = 1e-5F;

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  constexpr float SquaredLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SquaredLength()); }
  Vector2 Normalized() const {
    const float length = Length();
    // Dividing by a length of 0 would give NaN, so a vector this short becomes (0, 0). Callers
    // must expect a result of length 0 as well as 1.
    return length > kTinyLength ? *this / length : Vector2();
  }

  // Exact comparison: 0 equals -0, and a NaN member makes a vector unequal even to itself.
  constexpr bool operator==(const Vector2&) const = default;
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
  // The divisor is not tested: 0 gives infinities or NaN.
  constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
  constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
  constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
};

/// Left-handed: +x is right, +y up, +z forward. Equality is exact; see Approximately and IsZero.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

  static constexpr Vector3 Zero() { return {}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }

  // Enough for comparing lengths, without the cost of a root. A member beyond about 1.8e19
  // overflows the square to infinity.
  constexpr float SquaredLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SquaredLength()); }
  /// Too short to have a direction.
  constexpr bool IsZero() const { return SquaredLength() <= kTinyLength * kTinyLength; }
  /// Zero for a vector that has no direction.
  Vector3 Normalized() const {
    // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
    const float length = Length();
    return length > kTinyLength ? *this / length : Vector3();
  }
  // Leaves this vector as it is and returns a copy; WithY(0) drops the height, as +y is up.
  constexpr Vector3 WithY(float newY) const { return {x, newY, z}; }

  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
  constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
  constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
  // As with Vector2, a divisor of 0 is not caught.
  constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
  constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
  constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
  constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
  constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }
};

// Declares no constructors and so stays an aggregate: Vector4{1, 2, 3} fills x, y and z in order
// and leaves w at 0.
struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr bool operator==(const Vector4&) const = default;
};

constexpr Vector2 operator*(float factor, Vector2 v) { return v * factor; }
constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// t = 0.25 from (0, 0) to (8, 4) gives (2, 1). At t = 1 rounding can leave the result a hair off
// `to`, so don't test for arrival with ==.
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * Clamp01(t); }
inline float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

constexpr Vector3 operator*(float factor, Vector3 v) { return v * factor; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: swapping a and b flips the sign. Cross(Right(), Up()) is (0, 0, 1), which is
// Forward(); parallel vectors give zero.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Member by member.
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Chooses for each member separately, so the result may equal neither input: (1, 5, 0) and (2, 3,
// 0) give (1, 3, 0). Where a comparison meets NaN, the member of b is taken.
constexpr Vector3 Min(Vector3 a, Vector3 b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
// Negation reverses the order: for 2 and 5, the lesser of -2 and -5 is -5, and negating that gives
// 5.
constexpr Vector3 Max(Vector3 a, Vector3 b) { return -Min(-a, -b); }
// The greater of x and -x is the absolute value.
constexpr Vector3 Abs(Vector3 v) { return Max(v, -v); }
/// `t` is held to 0..1.
constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * Clamp01(t); }
// Compare it with the square of a radius: 9 for a radius of 3.
constexpr float SquaredDistance(Vector3 a, Vector3 b) { return (a - b).SquaredLength(); }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
// The tolerance is a fixed distance of 1e-5. Around 1000, neighbouring floats are about 6e-5
// apart, so for members that large this amounts to exact equality.
constexpr bool Approximately(Vector3 a, Vector3 b) { return (a - b).IsZero(); }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep);
// Smooths each axis on its own, with its own member of `velocity`, which goes by reference and so
// can change.
Vector3 SmoothTowards(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);
/// Turns the direction and blends the length; `t` is held to 0..1.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
// A vector within the limit comes back unchanged; a longer one keeps its direction.
Vector3 LimitLength(Vector3 v, float maxLength);
Vector3 Project(Vector3 v, Vector3 onto);
// The normal need not have length 1, as Project divides by its squared length; one without
// direction leaves v unchanged.
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
// The normal must have length 1: one of length 2 would make the subtracted part four times too
// large.
Vector3 Reflect(Vector3 v, Vector3 unitNormal);
/// In degrees, 0..180; 0 when either has no direction.
float Angle(Vector3 a, Vector3 b);
/// In degrees, -180..180; positive is clockwise seen from the tip of `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

}  // namespace engine
