/*
 * Builds rotations from angles, axes and directions, reads them back as Euler angles, and blends
 * between them. RotateTowards turns an angle limit into a share for Slerp, and Slerp hands close
 * pairs to Lerp. Both blends end in Blend, which takes the short way and normalizes, so their
 * weights need not sum to 1.
 */
#include "engine/core/quaternion.h"

#include "engine/core/glm_bridge.h"

namespace engine {
namespace {

Vector3 AnyPerpendicular(Vector3 unit) {
  // Up has no part left in the plane when `unit` is itself nearly vertical, so Right steps in
  // there.
  const Vector3 up = ProjectOnPlane(Vector3::Up(), unit);
  return (up.SquaredLength() > 1e-4F ? up : ProjectOnPlane(Vector3::Right(), unit)).Normalized();
}

Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
  // A quaternion and its negative are the same rotation. A negative dot means that the other sign
  // is nearer, so flipping one weight gives the short way.
  if (Dot(a, b) < 0) weightB = -weightB;
  return Quaternion(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                    a.w * weightA + b.w * weightB)
      .Normalized();
}

/// Rounding must not turn a level angle into 359.9999.
float ToFullCircle(double radians) {
  const float degrees = Degrees(static_cast<float>(radians));
  return std::abs(degrees) < 1e-4F ? 0 : Wrap(degrees, 360);
}

}  // namespace

Quaternion Quaternion::FromEuler(Vector3 degrees) {
  return AroundAxis(Vector3::Up(), degrees.y) * AroundAxis(Vector3::Right(), degrees.x) *
         AroundAxis(Vector3::Forward(), degrees.z);
}

Quaternion Quaternion::AroundAxis(Vector3 axis, float degrees) {
  if (axis.IsZero() || degrees == 0) return {};
  // A quaternion holds the half angle: 90 degrees about Up gives (0, 0.707, 0, 0.707).
  const float half = Radians(degrees) / 2;
  const Vector3 scaled = axis.Normalized() * std::sin(half);
  return {scaled.x, scaled.y, scaled.z, std::cos(half)};
}

Quaternion Quaternion::LookAlong(Vector3 forward, Vector3 up) {
  if (forward.IsZero()) return {};
  forward = forward.Normalized();
  // This vanishes when `forward` runs along `up`. Nothing then fixes the roll, so the shortest
  // turn is taken.
  const Vector3 right = Cross(up.Normalized(), forward).Normalized();
  if (right.IsZero()) return Between(Vector3::Forward(), forward);
  return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Cross(forward, right)), ToGlm(forward)))).Normalized();
}

Quaternion Quaternion::Between(Vector3 from, Vector3 to) {
  if (from.IsZero() || to.IsZero()) return {};
  from = from.Normalized();
  to = to.Normalized();
  const float cosine = Dot(from, to);
  // Opposite directions leave neither a cross product nor a usable w, so a half turn about some
  // perpendicular is made instead.
  if (cosine < -0.999999F) return AroundAxis(AnyPerpendicular(from), 180);
  const Vector3 axis = Cross(from, to);
  // The cross product's length is the sine, and (sine, 1 + cosine) has the direction of the half
  // angle. At 90 degrees it is (1, 1), normalized to (0.707, 0.707).
  return Quaternion(axis.x, axis.y, axis.z, 1 + cosine).Normalized();
}

Vector3 Quaternion::ToEuler() const {
  const Vector3 right = *this * Vector3::Right();
  const Vector3 up = *this * Vector3::Up();
  const Vector3 forward = *this * Vector3::Forward();
  const float level = std::hypot(forward.x, forward.z);
  // Pitch stays within 90 degrees of level: a forward.y of 0.5 with a level of 0.866 gives -30,
  // answered as 330.
  const float pitch = ToFullCircle(std::atan2(-forward.y, level));
  // Straight up or down, yaw and roll are the same turn; it is all counted as yaw.
  if (level < 1e-4F) return {pitch, ToFullCircle(std::atan2(-right.z, right.x)), 0};
  return {pitch, ToFullCircle(std::atan2(forward.x, forward.z)), ToFullCircle(std::atan2(right.y, up.y))};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (!std::isfinite(length) || length <= kTinyLength) return {};
  return {x / length, y / length, z / length, w / length};
}

float Angle(Quaternion a, Quaternion b) {
  const Quaternion turn = a.Inverse() * b;
  // The absolute w makes both signs of a quaternion give the same angle, in 0..180.
  return Degrees(2 * std::atan2(Vector3(turn.x, turn.y, turn.z).Length(), std::abs(turn.w)));
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) { return Blend(from, 1 - Clamp01(t), to, Clamp01(t)); }

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
  const float cosine = std::abs(Dot(from, to));
  // For equal rotations the arc is 0 and both sine weights would be 0, which Normalized turns into
  // no rotation. Rounding can also push the cosine above 1, where acos gives NaN.
  if (cosine > 0.9995F) return Lerp(from, to, t);
  const float arc = std::acos(cosine);
  return Blend(from, std::sin((1 - Clamp01(t)) * arc), to, std::sin(Clamp01(t) * arc));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // With 40 degrees to go and a limit of 10 the share is 0.25. A negative limit is clamped to a
  // share of 0; the test for 0 keeps it from dividing by zero.
  return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
