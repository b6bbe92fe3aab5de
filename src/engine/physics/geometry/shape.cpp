/*
 * Answers casts, overlaps and closest-point queries for one collider by visiting its convex pieces
 * and combining what each one reports. A rounded form or box is its own single piece, while a mesh
 * looks up triangles in its local space and hands them over in world space. Queries that must
 * notice a probe deep within a mesh also ask WayOutOfMesh, since no triangle need be near it. The
 * bounds are set at construction and limit these searches, so a move builds a new shape.
 */
#include "engine/physics/geometry/shape.h"

#include <algorithm>

namespace engine::physics {

Shape::Shape(const Rounded& rounded) : form_(rounded), bounds_(rounded.bounds()) { EmptyIfUnusable(); }

Shape::Shape(const Box& box) : form_(box), bounds_(box.bounds()) { EmptyIfUnusable(); }

Shape::Shape(PlacedMesh mesh) : form_(std::move(mesh)) {
  // OuterBox reads `form_`, so that must be set first, and its mesh pointer must not be null.
  bounds_ = OuterBox().bounds();
  EmptyIfUnusable();
}

namespace {

/// How far below its lowest point the ground counts as solid.
constexpr float kGroundDepth = 1000;

}  // namespace

Bounds Shape::SolidBounds() const {
  if (!mesh() || mesh()->mesh->interior() != TriangleMesh::Interior::Ground) return bounds_;
  Bounds local = mesh()->mesh->bounds();
  // Lowering the center by half the depth and growing the extent by as much keeps the top in
  // place: a center of 2 and extent of 3 become -498 and 503, so the top stays at 5 while the
  // bottom goes from -1 to -1001.
  local.center.y -= kGroundDepth / 2;
  local.extents.y += kGroundDepth / 2;
  return Box::Turned(mesh()->ToWorld(local.center), mesh()->rotation, local.extents).bounds();
}

void Shape::EmptyIfUnusable() {
  if (IsUsable(bounds_)) return;
  form_ = std::monostate();
  bounds_ = {};
}

// For a mesh this is its local box turned with it, which fits closer than the upright `bounds_`.
Box Shape::OuterBox() const {
  if (box()) return *box();
  if (!mesh()) return Box::Turned(bounds_.center, {}, bounds_.extents);
  const Bounds& local = mesh()->mesh->bounds();
  return Box::Turned(mesh()->ToWorld(local.center), mesh()->rotation, local.extents);
}

// `direction` must have unit length, because the radius is added unscaled.
float Shape::ExtentAlong(Vector3 direction) const {
  if (rounded()) return std::abs(Dot(rounded()->b - rounded()->a, direction)) / 2 + rounded()->radius;
  const Box outer = OuterBox();
  return Dot(Abs(outer.ToLocalDirection(direction)), outer.halfSize);
}

Rounded Shape::Core() const {
  if (rounded()) return *rounded();
  const Box outer = OuterBox();
  return {outer.center, outer.center, std::min({outer.halfSize.x, outer.halfSize.y, outer.halfSize.z})};
}

// Goes through the constructors, so that the bounds and the check for usable numbers follow the
// new place. A mesh is shared, not copied.
Shape Shape::MovedBy(Vector3 offset) const {
  if (rounded()) return Shape(rounded()->MovedBy(offset));
  if (box()) return Shape(Box{box()->center + offset, box()->axes, box()->halfSize});
  if (mesh()) return Shape(PlacedMesh{mesh()->mesh, mesh()->position + offset, mesh()->rotation});
  return {};
}

void Shape::ForEachTriangleAlong(const Bounds& start, Vector3 travel,
                                 const std::function<void(const Convex&)>& visit) const {
  const PlacedMesh& placed = *mesh();
  const Quaternion toLocal = placed.rotation.Inverse();
  // Turning the region into local space and boxing it again can only enlarge it, so extra
  // triangles may be visited but none is lost.
  const Bounds localStart = Box::Turned(placed.ToLocal(start.center), toLocal, start.extents).bounds();
  placed.mesh->ForEachAlong(Grown(localStart, kTouching), toLocal * travel,
                            [&placed, &visit](const Triangle& triangle) { visit(placed.ToWorld(triangle)); });
}

template <class CastAtPiece>
std::optional<Touch> Shape::FirstHit(const Bounds& start, Vector3 direction, float maxDistance,
                                     CastAtPiece cast) const {
  // How far the start must travel to pass the far side of the bounds. It turns an infinite
  // `maxDistance` into a finite search: bounds centered 10 m ahead with an extent of 2, and a
  // start with 0.5, give 12.51 with the slack. `direction` must be a unit vector and `maxDistance`
  // not negative.
  const float farSide =
      Dot(bounds_.center - start.center, direction) + Dot(bounds_.extents + start.extents, Abs(direction));
  const float reach = std::clamp(farSide + 0.01F, 0.0F, maxDistance);
  std::optional<Touch> first;
  ForEachPieceAlong(start, direction * reach, [&](const Convex& piece) {
    // Each hit shortens the reach for the pieces after it. At equal distances the point nearer to
    // the start's center wins, whichever piece came first.
    const std::optional<Touch> hit = cast(piece, first ? first->distance : reach);
    if (!hit) return;
    const bool isNearerTie = first && hit->distance == first->distance &&
                             SquaredDistance(hit->point, start.center) < SquaredDistance(first->point, start.center);
    if (!first || hit->distance < first->distance || isNearerTie) first = hit;
  });
  return first;
}

std::optional<Touch> Shape::CastRay(const Ray& ray, float maxDistance) const {
  return FirstHit({ray.origin, {}}, ray.direction, maxDistance, [&ray](const Convex& piece, float reach) {
    return physics::CastRay(ray.origin, ray.direction, reach, piece);
  });
}

std::optional<Touch> Shape::Sweep(const Rounded& probe, Vector3 direction, float maxDistance) const {
  // A probe that starts inside a mesh hits at once, with distance 0 instead of its depth.
  if (const std::optional<Touch> inside = WayOutOfMesh(probe)) return Touch{0, inside->point, inside->normal};
  return FirstHit(probe.bounds(), direction, maxDistance,
                  [&](const Convex& piece, float reach) { return physics::Sweep(probe, direction, reach, piece); });
}

bool Shape::Overlaps(const Rounded& probe, float margin) const {
  bool overlaps = false;
  ForEachPieceIn(Grown(probe.bounds(), margin),
                 [&](const Convex& piece) { overlaps = overlaps || Nearest(probe, piece).distance <= margin; });
  // A probe in the middle of a large mesh may be far from every triangle and still overlap it.
  return overlaps || WayOutOfMesh(probe);
}

std::optional<Touch> Shape::WayOutOfMesh(const Rounded& probe) const {
  if (!mesh()) return std::nullopt;
  const std::optional<Touch> local = mesh()->mesh->WayOut(mesh()->ToLocal(probe.center()));
  if (!local) return std::nullopt;
  const Vector3 normal = mesh()->rotation * local->normal;
  // The mesh only measures from the probe's middle, so half the probe's width along the normal is
  // taken off: -0.3 for the middle and a half width of 0.5 give -0.8.
  return Touch{local->distance - Shape(probe).ExtentAlong(normal), mesh()->ToWorld(local->point), normal};
}

Vector3 Shape::ClosestPoint(Vector3 point) const {
  const Rounded probe{point, point, 0};
  if (WayOutOfMesh(probe)) return point;
  // Starts from the point itself, which is thus the answer for an empty shape.
  Touch nearest{kInfinity, point, {}};
  ForEachPieceIn(bounds_, [&](const Convex& piece) {
    const Touch touch = Nearest(probe, piece);
    if (touch.distance < nearest.distance) nearest = touch;
  });
  // A distance of zero or less means that the point is on or inside the shape and is its own
  // closest point.
  return nearest.distance > 0 ? nearest.point : point;
}

bool IsFromBehind(const Touch& touch, const Convex& piece) {
  const auto* triangle = std::get_if<Triangle>(&piece);
  // The small tolerance keeps touches square to the face, as at an edge, from counting as behind.
  return triangle != nullptr && Dot(touch.normal, FaceNormal(*triangle)) < -0.01F;
}

}  // namespace engine::physics
