#include "engine/core/geometry.h"

namespace engine {
namespace {

Vector3 Unscale(Vector3 v, Vector3 scale) {
  const auto divide = [](float value, float factor) { return std::abs(factor) > 1e-12F ? value / factor : 0; };
  return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

Vector3 Transform::ApplyInverse(Vector3 point) const { return Unscale(rotation.Inverse() * (point - position), scale); }

Transform Transform::RelativeTo(const Transform& parent) const {
  return {parent.ApplyInverse(position), (parent.rotation.Inverse() * rotation).Normalized(),
          Unscale(scale, parent.scale)};
}

Plane Plane::Through(Vector3 point, Vector3 normal) {
  normal = normal.Normalized();
  return {normal, -Dot(normal, point)};
}

std::optional<float> Plane::Intersect(const Ray& ray) const {
  const float approach = Dot(normal, ray.direction);
  if (std::abs(approach) < 1e-6F) return std::nullopt;
  const float distance = -SignedDistance(ray.origin) / approach;
  return distance >= 0 ? std::optional(distance) : std::nullopt;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 gap = Abs(center - other.center) - extents - other.extents;
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

void Bounds::Include(Vector3 point) { *this = FromCorners(Min(min(), point), Max(max(), point)); }

void Bounds::Include(const Bounds& other) { *this = FromCorners(Min(min(), other.min()), Max(max(), other.max())); }

Bounds Bounds::Transformed(const Transform& transform) const {
  const Vector3 reach = Scale(extents, transform.scale);
  const Quaternion turn = transform.rotation;
  return {transform.Apply(center),
          Abs(turn * Vector3(reach.x, 0, 0)) + Abs(turn * Vector3(0, reach.y, 0)) + Abs(turn * Vector3(0, 0, reach.z))};
}

}  // namespace engine
