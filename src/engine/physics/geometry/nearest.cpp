/*
 * Computes the gap, contact point and normal between a rounded probe, a segment with a radius, and
 * one convex piece. Nearest picks the NearestTo overload for the piece's type; each first finds
 * the closest pair of points between the probe's bare segment and the piece, and only then
 * subtracts the radius. A negative distance therefore means overlap, and the normal points from
 * the piece towards the probe. Where the segment itself meets the piece, that pair gives no
 * direction, so each overload has its own way to choose one.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/geometry/convex.h"

namespace engine::physics {
namespace {

/// Squared length below which a difference of two points gives no direction.
constexpr float kTiny = 1e-12F;
constexpr std::array kAxes = {&Vector3::x, &Vector3::y, &Vector3::z};

struct PointPair {
  Vector3 onProbe;
  Vector3 onPiece;

  float squaredDistance() const { return SquaredDistance(onProbe, onPiece); }
};

// A segment too short to have a direction counts as the point `a`, which also avoids a division by
// zero.
Vector3 NearestOnSegment(Vector3 point, Vector3 a, Vector3 b) {
  const Vector3 along = b - a;
  const float squaredLength = Dot(along, along);
  return squaredLength <= kTiny ? a : a + along * Clamp01(Dot(point - a, along) / squaredLength);
}

// Finds the nearest place on the probe's endless line, clamps it to the probe, projects it onto
// the other segment and that result back onto the probe. The last projection is needed because
// clamping on the other segment can shift the best place on the probe.
PointPair NearestBetweenSegments(const Rounded& probe, Vector3 a, Vector3 b) {
  const Vector3 u = probe.b - probe.a;
  const float uu = Dot(u, u);
  if (uu <= kTiny) return {probe.a, NearestOnSegment(probe.a, a, b)};

  const Vector3 v = b - a;
  const Vector3 across = Cross(u, v);
  const float skew = Dot(across, across);
  // Also true when a and b coincide, since both sides are then zero. Any start serves for parallel
  // segments: with a probe over x 0 to 4 and a piece over 3 to 9, the middle 2 leads to 3 on the
  // piece and back to 3 on the probe.
  const bool parallel = skew <= 1e-10F * uu * Dot(v, v);
  const float along = parallel ? 0.5F : Clamp01(Dot(Cross(a - probe.a, v), across) / skew);
  const Vector3 onPiece = NearestOnSegment(probe.a + u * along, a, b);
  return {NearestOnSegment(onPiece, probe.a, probe.b), onPiece};
}

/// `fallback` serves as the normal when the two points coincide.
Touch TouchOf(const PointPair& points, float probeRadius, Vector3 fallback) {
  const float squared = points.squaredDistance();
  const float distance = std::sqrt(squared);
  const Vector3 normal = squared > kTiny ? (points.onProbe - points.onPiece) / distance : fallback;
  return {distance - probeRadius, points.onPiece, normal};
}

Touch NearestTo(const Rounded& probe, const Rounded& piece) {
  // Two characters on the same spot part sideways rather than climb each other.
  const Vector3 sideways{1, 0, 0};
  Touch touch = TouchOf(NearestBetweenSegments(probe, piece.a, piece.b), probe.radius + piece.radius, sideways);
  // The pair lies on the piece's axis, so the point still has to move out to its surface.
  touch.point += touch.normal * piece.radius;
  return touch;
}

Vector3 ClampedTo(Vector3 point, Vector3 half) {
  return {std::clamp(point.x, -half.x, half.x), std::clamp(point.y, -half.y, half.y),
          std::clamp(point.z, -half.z, half.z)};
}

/// The point of a segment nearest to a box around the origin. The slope of the squared distance only rises along
/// the segment and is linear between the places where it crosses a face's plane, so its zero is found exactly.
Vector3 NearestToCenteredBox(Vector3 a, Vector3 b, Vector3 half) {
  const Vector3 along = b - a;
  const auto slopeAt = [&](float t) { return Dot(along, a + along * t - ClampedTo(a + along * t, half)); };
  float low = 0;
  float high = 1;
  // A slope that starts at zero or above means the distance never falls, so the start is nearest.
  // This also catches a segment without length and a start inside the box.
  if (slopeAt(low) >= 0) return a;
  if (slopeAt(high) <= 0) return b;

  for (const auto axis : kAxes) {
    if (along.*axis == 0) continue;
    for (const float plane : {-(half.*axis), half.*axis}) {
      const float t = (plane - a.*axis) / along.*axis;
      // Keeps the slope negative at `low` and not negative at `high`, so the division below cannot
      // be by zero. From (0, 4) to (4, 0) around a half size of 1, the planes narrow the range to
      // 0.25 and 0.75 with slopes -8 and 8, which gives 0.5 and the point (2, 2).
      if (t > low && t < high) (slopeAt(t) < 0 ? low : high) = t;
    }
  }
  const float lowSlope = slopeAt(low);
  return a + along * (low + (high - low) * lowSlope / (lowSlope - slopeAt(high)));
}

/// The shortest way out of a box around the origin for a segment that reaches into it.
Touch WayOutOfCenteredBox(const Rounded& probe, Vector3 inside, Vector3 half) {
  Touch best{-kInfinity, {}, {}};
  for (const auto axis : kAxes) {
    for (const float side : {1.0F, -1.0F}) {
      // The end that lies deepest behind the face decides. With a half size of 1, ends at 0.4 and
      // 0.8 and a radius of 0.1, the positive side gives -0.7 and the negative one -1.9, so the
      // way out is the positive side.
      const float gap = std::min(probe.a.*axis * side, probe.b.*axis * side) - half.*axis - probe.radius;
      if (gap <= best.distance) continue;
      best = {gap, inside, {}};
      best.point.*axis = half.*axis * side;
      best.normal.*axis = side;
    }
  }
  return best;
}

Touch NearestTo(const Rounded& probe, const Box& box) {
  const Rounded local{box.ToLocalDirection(probe.a - box.center), box.ToLocalDirection(probe.b - box.center),
                      probe.radius};
  const Vector3 onProbe = NearestToCenteredBox(local.a, local.b, box.halfSize);
  const PointPair points{onProbe, ClampedTo(onProbe, box.halfSize)};
  // When the segment reaches into the box, clamping leaves the point where it is, and only the
  // faces can tell a direction.
  const Touch touch = points.squaredDistance() > kTiny ? TouchOf(points, probe.radius, {})
                                                       : WayOutOfCenteredBox(local, points.onPiece, box.halfSize);
  return {touch.distance, box.center + box.ToWorldDirection(touch.point), box.ToWorldDirection(touch.normal)};
}

bool LiesOver(Vector3 point, const Triangle& t, Vector3 normal) {
  return Dot(Cross(t.b - t.a, point - t.a), normal) >= 0 && Dot(Cross(t.c - t.b, point - t.b), normal) >= 0 &&
         Dot(Cross(t.a - t.c, point - t.c), normal) >= 0;
}

Touch NearestTo(const Rounded& probe, const Triangle& triangle) {
  const Vector3 normal = FaceNormal(triangle);
  const float heightA = Dot(probe.a - triangle.a, normal);
  const float heightB = Dot(probe.b - triangle.a, normal);

  // The ends lie on opposite sides of the plane. Where the crossing is within the triangle, the
  // probe is pushed out to the front until its lower end is clear: heights of 3 and -1 with a
  // radius of 0.5 give -1.5.
  if (heightA * heightB < 0) {
    const Vector3 crossing = probe.a + (probe.b - probe.a) * (heightA / (heightA - heightB));
    if (LiesOver(crossing, triangle, normal)) return {std::min(heightA, heightB) - probe.radius, crossing, normal};
  } else {
    // Without a crossing, the end nearer to the plane is the nearest point if it lies over the
    // triangle. The normal then points to the side that this end is on.
    const bool aIsNearer = std::abs(heightA) <= std::abs(heightB);
    const Vector3 end = aIsNearer ? probe.a : probe.b;
    const float height = aIsNearer ? heightA : heightB;
    if (LiesOver(end, triangle, normal)) {
      return {std::abs(height) - probe.radius, end - normal * height, height < 0 ? -normal : normal};
    }
  }

  PointPair best = NearestBetweenSegments(probe, triangle.a, triangle.b);
  const auto consider = [&best](const PointPair& points) {
    if (points.squaredDistance() < best.squaredDistance()) best = points;
  };
  consider(NearestBetweenSegments(probe, triangle.b, triangle.c));
  consider(NearestBetweenSegments(probe, triangle.c, triangle.a));
  // An end can lie over the triangle though the nearer end does not, and then it may be closer to
  // the face than to any edge.
  if (LiesOver(probe.a, triangle, normal)) consider({probe.a, probe.a - normal * heightA});
  if (LiesOver(probe.b, triangle, normal)) consider({probe.b, probe.b - normal * heightB});
  return TouchOf(best, probe.radius, normal);
}

}  // namespace

// A triangle without area still gets a unit normal, straight up, so callers need not check for it.
Vector3 FaceNormal(const Triangle& triangle) {
  const Vector3 normal = triangle.areaNormal();
  const float length = normal.Length();
  return length > 0 ? normal / length : Vector3::Up();
}

Touch Nearest(const Rounded& probe, const Convex& piece) {
  return std::visit([&probe](const auto& shape) { return NearestTo(probe, shape); }, piece);
}

}  // namespace engine::physics
