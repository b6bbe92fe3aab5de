#include "engine/physics/geometry/convex.h"

namespace engine::physics {
namespace {

constexpr int kMaxAdvances = 32;

std::optional<Touch> CastRayAtTriangle(Vector3 origin, Vector3 direction, float maxDistance, const Triangle& t) {
  const Vector3 normal = FaceNormal(t);
  const float closing = -Dot(direction, normal);
  const float height = Dot(origin - t.a, normal);
  if (closing <= 0 || height < 0 || height > closing * maxDistance) return std::nullopt;

  const float distance = height / closing;
  const Vector3 point = origin + direction * distance;
  // Edges count with a tolerance, so that no ray slips between two neighbours.
  const auto within = [&](Vector3 from, Vector3 to) {
    const float side = Dot(Cross(to - from, point - from), normal);
    return side >= 0 || side * side <= kTouching * kTouching * Dot(to - from, to - from);
  };
  if (!within(t.a, t.b) || !within(t.b, t.c) || !within(t.c, t.a)) return std::nullopt;
  return Touch{distance, point, normal};
}

}  // namespace

// The gap between two convex shapes is a convex function of the way travelled, so advancing to where its tangent
// reaches zero never overshoots, and a gap that is not closing never will.
std::optional<Touch> Sweep(const Rounded& probe, Vector3 direction, float maxDistance, const Convex& piece) {
  float travelled = 0;
  for (int advance = 1;; ++advance) {
    const Touch touch = Nearest(probe.MovedBy(direction * travelled), piece);
    if (touch.distance <= kTouching || advance == kMaxAdvances) return Touch{travelled, touch.point, touch.normal};

    const float closing = -Dot(direction, touch.normal);
    if (closing <= 0) return std::nullopt;
    travelled += touch.distance / closing;
    if (travelled > maxDistance) return std::nullopt;
  }
}

std::optional<Touch> CastRay(Vector3 origin, Vector3 direction, float maxDistance, const Convex& piece) {
  if (const auto* triangle = std::get_if<Triangle>(&piece)) {
    return CastRayAtTriangle(origin, direction, maxDistance, *triangle);
  }
  const Rounded point{origin, origin, 0};
  const std::optional<Touch> hit = Sweep(point, direction, maxDistance, piece);
  if (hit && hit->distance == 0) {
    const bool entersFromSurface = Nearest(point, piece).distance >= -kTouching && Dot(direction, hit->normal) < 0;
    if (!entersFromSurface) return std::nullopt;
  }
  return hit;
}

}  // namespace engine::physics
