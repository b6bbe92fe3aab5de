/*
 * Turns a list of triangles into a collision surface that can be searched by region and asked how
 * far inside it a point lies. Build drops unusable triangles and settles what lies behind the rest
 * before the constructor puts them in a Bullet tree. Searches hand each triangle found to the
 * caller's visitor through Forwarder. WayOut has DepthBelowSurface decide whether a point is
 * inside, then uses that depth to limit its search for a nearer exit.
 */
#include "engine/physics/geometry/triangle_mesh.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <map>

#include "engine/physics/geometry/bullet_bridge.h"

namespace engine::physics {
namespace {

constexpr float kHullMargin = 0.005F;  // m

class Forwarder final : public btTriangleCallback {
 public:
  explicit Forwarder(const TriangleMesh::Visitor& visit) : visit_(visit) {}

  void processTriangle(btVector3* corners, int /*part*/, int /*index*/) override {
    visit_({FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2])});
  }

 private:
  const TriangleMesh::Visitor& visit_;
};

/// Every edge is walked as often in one direction as in the other. Corners match by place, since models repeat them.
bool IsWatertight(const std::vector<Triangle>& triangles) {
  using Corner = std::array<int, 3>;
  const auto corner = [](Vector3 v) {
    return Corner{RoundToInt(v.x / kTouching), RoundToInt(v.y / kTouching), RoundToInt(v.z / kTouching)};
  };
  // Keyed by the edge with its ends in order, so both directions share one count. Where two
  // neighbours meet, one walks P to Q for +1 and the other Q to P for -1, leaving 0; the rim of a
  // hole keeps 1 or -1.
  std::map<std::pair<Corner, Corner>, int> balance;
  for (const Triangle& t : triangles) {
    const std::array corners = {corner(t.a), corner(t.b), corner(t.c)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Corner& from = corners[i];
      const Corner& to = corners[(i + 1) % corners.size()];
      if (from != to) balance[std::minmax(from, to)] += from < to ? 1 : -1;
    }
  }
  return std::all_of(balance.begin(), balance.end(), [](const auto& edge) { return edge.second == 0; });
}

/// False for a room, whose triangles face inwards, and for a sheet with two sides.
bool HasVolume(const std::vector<Triangle>& triangles) {
  // Measured from the mesh's own first corner, so that a mesh far from its origin loses less to
  // rounding. A unit cube facing outwards gives 6, facing inwards -6.
  float sixVolumes = 0;
  for (const Triangle& t : triangles) sixVolumes += Dot(t.a - triangles.front().a, t.areaNormal());
  return sixVolumes > 1e-6F;
}

}  // namespace

std::shared_ptr<const TriangleMesh> TriangleMesh::Build(std::vector<Triangle> triangles, bool isGround) {
  std::erase_if(triangles, [](const Triangle& t) {
    return !IsUsable(t.a) || !IsUsable(t.b) || !IsUsable(t.c) || t.areaNormal().SquaredLength() < 1e-18F;
  });
  if (triangles.empty()) return nullptr;

  Interior interior = isGround ? Interior::Ground : Interior::None;
  if (!isGround && HasVolume(triangles) && IsWatertight(triangles)) interior = Interior::Enclosed;
  return std::make_shared<TriangleMesh>(std::move(triangles), interior);
}

TriangleMesh::TriangleMesh(std::vector<Triangle> triangles, Interior interior)
    : triangles_(std::move(triangles)), interior_(interior), storage_(std::make_unique<btTriangleMesh>()) {
  Vector3 low = triangles_.front().a;
  Vector3 high = low;
  for (const Triangle& t : triangles_) {
    storage_->addTriangle(ToBullet(t.a), ToBullet(t.b), ToBullet(t.c));
    low = Min(Min(low, t.a), Min(t.b, t.c));
    high = Max(Max(high, t.a), Max(t.b, t.c));
  }
  bounds_ = Bounds::FromCorners(low, high);
  // Bullet builds the tree here and keeps a pointer to the storage, so every triangle must be in
  // it by now. storage_ is declared before surface_ and therefore outlives it.
  surface_ = std::make_unique<btBvhTriangleMeshShape>(storage_.get(), /*useQuantizedAabbCompression=*/true);
}

TriangleMesh::~TriangleMesh() = default;

void TriangleMesh::ForEachIn(const Bounds& region, const Visitor& visit) const {
  if (!region.Intersects(bounds_)) return;
  Forwarder forwarder(visit);
  surface_->processAllTriangles(&forwarder, ToBullet(region.min()), ToBullet(region.max()));
}

void TriangleMesh::ForEachAlong(const Bounds& start, Vector3 travel, const Visitor& visit) const {
  if (travel.SquaredLength() < 1) return ForEachIn(Swept(start, travel), visit);
  Forwarder forwarder(visit);
  surface_->performConvexcast(&forwarder, ToBullet(start.center), ToBullet(start.center + travel),
                              ToBullet(-start.extents), ToBullet(start.extents));
}

std::optional<float> TriangleMesh::DepthBelowSurface(Vector3 point) const {
  // Ground reaches down without limit, so its test ignores height, and only the last condition
  // below turns away points above the top.
  const bool withinBounds = bounds_.Contains(interior_ == Interior::Ground ? point.WithY(bounds_.center.y) : point);
  if (interior_ == Interior::None || !withinBounds || point.y > bounds_.max().y) return std::nullopt;

  float nearest = kInfinity;
  bool nearestIsBack = false;
  const auto consider = [&](const Triangle& t) {
    // A ray hits only fronts, so a triangle facing up is turned over to be met from below. An
    // upward face 2 above the point gives a depth of 2, but a downward face 1 above it comes first
    // and puts the point outside.
    const bool isBack = t.areaNormal().y > 0;
    const auto hit = CastRay(point, Vector3::Up(), nearest, isBack ? Triangle{t.a, t.c, t.b} : t);
    if (!hit) return;
    nearest = hit->distance;
    nearestIsBack = isBack;
  };
  ForEachIn(Grown(Bounds::FromCorners(point, point.WithY(bounds_.max().y)), kTouching), std::ref(consider));
  return nearestIsBack ? std::optional(nearest) : std::nullopt;
}

std::optional<Touch> TriangleMesh::WayOut(Vector3 point) const {
  const std::optional<float> depth = DepthBelowSurface(point);
  if (!depth) return std::nullopt;

  // The surface straight above is one way out, so nothing farther than that needs looking at. With
  // a depth of 2 and a wall 0.5 away, the distance goes from -2 to -0.5.
  Touch best{-*depth, point + Vector3::Up() * *depth, Vector3::Up()};
  const auto consider = [&](const Triangle& triangle) {
    const Touch touch = Nearest({point, point, 0}, triangle);
    if (touch.distance >= -best.distance) return;
    // From inside, the normal found points back at the point, so it is reversed to lead out. On
    // the surface itself it has no reliable direction, and the face's normal serves.
    best = {-touch.distance, touch.point, touch.distance > kTouching ? -touch.normal : FaceNormal(triangle)};
  };
  ForEachIn(Grown({point, {}}, *depth + kTouching), std::ref(consider));
  return best;
}

const btCollisionShape& TriangleMesh::bulletSurface() const { return *surface_; }

const btCollisionShape& TriangleMesh::bulletHull() const {
  if (!hull_) {
    hull_ = std::make_unique<btConvexHullShape>();
    for (const Triangle& t : triangles_) {
      for (const Vector3 corner : {t.a, t.b, t.c}) hull_->addPoint(ToBullet(corner), /*recalculateLocalAabb=*/false);
    }
    // Drops points that are not corners of the hull. The box is worked out once, at the end, as it
    // includes the margin.
    hull_->optimizeConvexHull();
    hull_->setMargin(kHullMargin);
    hull_->recalcLocalAabb();
  }
  return *hull_;
}

}  // namespace engine::physics
