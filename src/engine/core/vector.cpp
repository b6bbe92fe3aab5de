/*
 * Works out movement, projection and angles of 3D vectors on top of the arithmetic in vector.h.
 * Slerp, Project and Angle deal with a vector that has no direction before they turn or divide, so
 * a zero vector gives a defined result rather than NaN.
 */
#include "engine/core/vector.h"

#include "engine/core/quaternion.h"

namespace engine {

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
  const Vector3 way = target - current;
  const float distance = way.Length();
  // Returning the target itself makes the arrival exact, without overshoot. The test for 0
  // prevents 0 / 0 when maxStep is negative.
  return distance <= maxStep || distance == 0 ? target : current + way / distance * maxStep;
}

Vector3 SmoothTowards(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
  return {SmoothTowards(current.x, target.x, velocity.x, smoothTime, deltaTime),
          SmoothTowards(current.y, target.y, velocity.y, smoothTime, deltaTime),
          SmoothTowards(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
  // Without a direction there is nothing to turn, so a straight blend is used.
  if (from.IsZero() || to.IsZero()) return Lerp(from, to, t);
  const Quaternion turn = Slerp(Quaternion(), Quaternion::Between(from, to), t);
  return turn * from.Normalized() * Lerp(from.Length(), to.Length(), t);
}

Vector3 LimitLength(Vector3 v, float maxLength) { return v.Length() > maxLength ? v.Normalized() * maxLength : v; }

Vector3 Project(Vector3 v, Vector3 onto) {
  return onto.IsZero() ? Vector3() : onto * (Dot(v, onto) / onto.SquaredLength());
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Reflect(Vector3 v, Vector3 unitNormal) { return v - unitNormal * (2 * Dot(v, unitNormal)); }

float Angle(Vector3 a, Vector3 b) {
  if (a.IsZero() || b.IsZero()) return 0;
  // atan2 needs no unit vectors, since both arguments grow with the same product of lengths, and
  // it stays accurate near 0 and 180 degrees, where acos does not.
  return Degrees(std::atan2(Cross(a, b).Length(), Dot(a, b)));
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // A cross product at right angles to `axis`, or a zero one, counts as positive.
  return Dot(axis, Cross(from, to)) < 0 ? -Angle(from, to) : Angle(from, to);
}

}  // namespace engine
