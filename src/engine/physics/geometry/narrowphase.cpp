#include "engine/physics/geometry/narrowphase.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>

#include "engine/physics/geometry/bullet_bridge.h"

namespace engine::physics {
namespace {

constexpr float kThinnestHalfBox = 0.001F;  // m
constexpr float kJump = 0.1F;               // m
constexpr float kSameFacing = 0.99F;        // the cosine of the angle between two normals

/// A box or mesh as Bullet wants it.
class BulletShape {
 public:
  void Assign(const Shape& shape, bool asHull) {
    bounds_ = shape.bounds();
    if (const Box* box = shape.box()) {
      const auto& [x, y, z] = box->axes;
      box_.emplace(ToBullet(Max(box->halfSize, Vector3::One() * kThinnestHalfBox)));
      object_.setCollisionShape(&*box_);
      object_.setWorldTransform(btTransform({x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z}, ToBullet(box->center)));
      return;
    }
    const PlacedMesh& placed = *shape.mesh();
    mesh_ = placed.mesh;
    object_.setCollisionShape(const_cast<btCollisionShape*>(asHull ? &mesh_->bulletHull() : &mesh_->bulletSurface()));
    object_.setWorldTransform(btTransform(ToBullet(placed.rotation), ToBullet(placed.position)));
  }

  /// Whether points remembered from earlier steps still mean something for `shape`. Bullet would take a jump through
  /// a surface for an ever deeper overlap.
  bool Resembles(const Shape& shape) const {
    const bool sameMesh = mesh_ == (shape.mesh() ? shape.mesh()->mesh : nullptr);
    return sameMesh && Distance(bounds_.center, shape.bounds().center) < kJump &&
           Distance(bounds_.extents, shape.bounds().extents) < kJump;
  }

  const btCollisionObject& object() const { return object_; }
  btCollisionObjectWrapper Wrapped() const {
    return {nullptr, object_.getCollisionShape(), &object_, object_.getWorldTransform(), -1, -1};
  }

 private:
  btCollisionObject object_;
  Bounds bounds_;
  std::optional<btBoxShape> box_;
  std::shared_ptr<const TriangleMesh> mesh_;
};

/// The same touch as the other shape sees it.
Touch Reversed(const Touch& touch) {
  return {touch.distance, touch.point + touch.normal * touch.distance, -touch.normal};
}

/// A capsule is also probed at both ends, so that it can lie still on its side.
void AppendRoundedTouches(const Rounded& probe, const Shape& other, std::vector<Touch>& touches) {
  if (const std::optional<Touch> inside = other.WayOutOfMesh(probe)) return touches.push_back(*inside);

  other.ForEachPieceIn(Grown(probe.bounds(), kContactReach), [&](const Convex& piece) {
    const auto append = [&](const Rounded& part) {
      const Touch touch = Nearest(part, piece);
      if (touch.distance > kContactReach) return false;
      if (!other.hasInterior() || !IsFromBehind(touch, piece)) touches.push_back(touch);
      return true;
    };
    if (!append(probe) || probe.a == probe.b) return;
    append({probe.a, probe.a, probe.radius});
    append({probe.b, probe.b, probe.radius});
  });
}

/// A repeat, or the seam between two level triangles, which would trip whatever slides across it.
bool AddsNothingTo(const Touch& touch, const Touch& deeper) {
  const bool sameDirection = Dot(touch.normal, deeper.normal) > 0.9999F;
  if (sameDirection) return SquaredDistance(touch.point, deeper.point) < kContactReach * kContactReach;
  return Dot(touch.normal, deeper.normal) > 0.7F && std::abs(Dot(touch.point - deeper.point, deeper.normal)) < 1e-3F;
}

void SortDeepestFirst(std::vector<Touch>& touches) {
  std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) { return a.distance < b.distance; });
}

/// How far Bullet's surface of a box or hull lies beyond its corners.
float MarginOfCorners(const Shape& shape) { return shape.box() ? 0 : shape.mesh()->mesh->bulletHull().getMargin(); }

/// Calls `visit(corner)` for each corner of a box, or of the hull of a mesh.
template <class Visit>
void ForEachCorner(const Shape& shape, const Visit& visit) {
  if (const Box* box = shape.box()) {
    const auto& [x, y, z] = box->axes;
    const Vector3 half = Max(box->halfSize, Vector3::One() * kThinnestHalfBox);
    for (const float alongX : {-half.x, half.x}) {
      for (const float alongY : {-half.y, half.y}) {
        for (const float alongZ : {-half.z, half.z}) visit(box->center + x * alongX + y * alongY + z * alongZ);
      }
    }
    return;
  }
  const PlacedMesh& placed = *shape.mesh();
  const auto& hull = static_cast<const btConvexHullShape&>(placed.mesh->bulletHull());
  for (int i = 0; i < hull.getNumPoints(); ++i) visit(placed.ToWorld(FromBullet(hull.getUnscaledPoints()[i])));
}

bool LiesOver(Vector3 point, const Triangle& t, Vector3 normal) {
  const auto inside = [&](Vector3 from, Vector3 to) {
    return Dot(Cross(to - from, point - from), normal) >= -kTouching * Distance(from, to);
  };
  return inside(t.a, t.b) && inside(t.b, t.c) && inside(t.c, t.a);
}

/// Bullet finds one point for each triangle that a box or hull meets, and builds a full set only over several steps,
/// so a face that lands flat has its points along one edge, and their lopsided push spins it. The corners that rest
/// on triangles facing the way of the deepest touch complete them, as a box on a box has them from the start.
void AppendRestingCorners(const Shape& mover, const Shape& other, std::vector<Touch>& touches) {
  if (touches.empty()) return;
  const Touch deepest = *std::min_element(touches.begin(), touches.end(),
                                          [](const Touch& a, const Touch& b) { return a.distance < b.distance; });
  const float margin = MarginOfCorners(mover);
  const auto isKnown = [&](Vector3 point) {
    return std::any_of(touches.begin(), touches.end(), [&](const Touch& touch) {
      return SquaredDistance(touch.point, point) < kContactReach * kContactReach / 4;
    });
  };
  other.ForEachPieceIn(Grown(mover.bounds(), kContactReach), [&](const Convex& piece) {
    const auto* triangle = std::get_if<Triangle>(&piece);
    if (triangle == nullptr) return;
    const Vector3 normal = FaceNormal(*triangle);
    if (Dot(normal, deepest.normal) < kSameFacing) return;
    ForEachCorner(mover, [&](Vector3 corner) {
      const float height = Dot(corner - triangle->a, normal);
      const float gap = height - margin;
      if (gap > kContactReach || gap < deepest.distance - kContactReach) return;
      const Vector3 below = corner - normal * height;
      if (LiesOver(below, *triangle, normal) && !isKnown(below)) touches.push_back({gap, below, normal});
    });
  });
}

/// The deepest, then those that spread the widest around it, at most kMaxContactPoints and deepest first.
void KeepWidestSpread(std::vector<Touch>& touches) {
  SortDeepestFirst(touches);
  if (touches.size() <= kMaxContactPoints) return;
  const auto pickBest = [&](std::size_t from, const auto& score) {
    std::size_t best = from;
    for (std::size_t i = from + 1; i < touches.size(); ++i) {
      if (score(touches[i].point) > score(touches[best].point)) best = i;
    }
    std::swap(touches[from], touches[best]);
  };
  const Vector3 p0 = touches[0].point;
  pickBest(1, [&](Vector3 p) { return SquaredDistance(p, p0); });
  const Vector3 p1 = touches[1].point;
  pickBest(2, [&](Vector3 p) { return Cross(p1 - p0, p - p0).SquaredLength(); });
  const Vector3 p2 = touches[2].point;
  // Twice the area of the four, in whichever order they go round.
  pickBest(3, [&](Vector3 p) {
    return std::max({Cross(p2 - p0, p - p1).SquaredLength(), Cross(p - p0, p2 - p1).SquaredLength(),
                     Cross(p1 - p0, p - p2).SquaredLength()});
  });
  touches.resize(kMaxContactPoints);
  SortDeepestFirst(touches);
}

void KeepTellingTouches(std::vector<Touch>& touches) {
  auto kept = touches.begin();
  for (const Touch& touch : touches) {
    if (std::none_of(touches.begin(), kept, [&](const Touch& deeper) { return AddsNothingTo(touch, deeper); })) {
      *kept++ = touch;
    }
  }
  touches.erase(kept, touches.end());
}

}  // namespace

class Narrowphase::Memory {
 public:
  explicit Memory(btCollisionDispatcher& dispatcher) : dispatcher_(dispatcher) {}
  ~Memory() {
    if (algorithm_ == nullptr) return;
    algorithm_->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm_);
  }
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  bool Fits(const Shape& mover, const Shape& other) const { return mover_.Resembles(mover) && other_.Resembles(other); }

  void AppendTouches(const Shape& mover, const Shape& other, std::vector<Touch>& touches) {
    mover_.Assign(mover, /*asHull=*/other.mesh() != nullptr);
    other_.Assign(other, /*asHull=*/false);
    Collide();
    for (int m = 0; m < manifolds_.size(); ++m) {
      const btPersistentManifold& manifold = *manifolds_[m];
      for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        const Touch touch{point.getDistance(), FromBullet(point.m_positionWorldOnB),
                          FromBullet(point.m_normalWorldOnB)};
        touches.push_back(manifold.getBody0() == &mover_.object() ? touch : Reversed(touch));
      }
    }
  }

 private:
  void Collide() {
    const btCollisionObjectWrapper mover = mover_.Wrapped();
    const btCollisionObjectWrapper other = other_.Wrapped();
    if (algorithm_ == nullptr) {
      algorithm_ = dispatcher_.findAlgorithm(&mover, &other, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    btManifoldResult result(&mover, &other);
    algorithm_->processCollision(&mover, &other, btDispatcherInfo(), &result);
    manifolds_.resize(0);
    algorithm_->getAllContactManifolds(manifolds_);
  }

  btCollisionDispatcher& dispatcher_;
  BulletShape mover_;
  BulletShape other_;
  btCollisionAlgorithm* algorithm_ = nullptr;
  btManifoldArray manifolds_;
};

void Narrowphase::MemoryDeleter::operator()(Memory* memory) const { delete memory; }

Narrowphase::Narrowphase() {
  btDefaultCollisionConstructionInfo pools;  // Bullet turns to the heap when they run out
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  dispatcher_->setDispatcherFlags(0);  // keep points for 2 cm, whatever the size of the shapes
}

Narrowphase::~Narrowphase() = default;

void Narrowphase::FindTouches(const Shape& mover, const Shape& other, MemoryPointer& memory,
                              std::vector<Touch>& touches) {
  touches.clear();
  if (mover.empty() || other.empty()) return;

  if (mover.rounded() || other.rounded()) {
    const bool reversed = !mover.rounded();
    AppendRoundedTouches(*(reversed ? other : mover).rounded(), reversed ? mover : other, touches);
    SortDeepestFirst(touches);
    KeepTellingTouches(touches);
    if (reversed) std::transform(touches.begin(), touches.end(), touches.begin(), Reversed);
  } else if (const std::optional<Touch> inside = other.WayOutOfMesh(mover.Core())) {
    touches.push_back(*inside);
  } else {
    if (!memory || !memory->Fits(mover, other)) memory.reset(new Memory(*dispatcher_));
    memory->AppendTouches(mover, other, touches);
    if (other.mesh()) {
      AppendRestingCorners(mover, other, touches);
      KeepWidestSpread(touches);
    } else {
      SortDeepestFirst(touches);
    }
  }
  touches.resize(std::min(touches.size(), kMaxContactPoints));
}

bool Narrowphase::Overlap(const Shape& mover, const Shape& other, float margin) {
  if (mover.rounded()) return other.Overlaps(*mover.rounded(), margin);
  if (other.rounded()) return mover.Overlaps(*other.rounded(), margin);
  if (mover.empty() || other.empty()) return false;
  if (other.WayOutOfMesh(mover.Core()) || mover.WayOutOfMesh(other.Core())) return true;

  scratch_.clear();
  Memory(*dispatcher_).AppendTouches(mover, other, scratch_);
  return std::any_of(scratch_.begin(), scratch_.end(),
                     [margin](const Touch& touch) { return touch.distance <= margin; });
}

}  // namespace engine::physics
