#include "engine/physics/geometry/narrowphase.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "engine/physics/geometry/bullet_bridge.h"

namespace engine::physics {
namespace {

constexpr float kThinnestHalfBox = 0.001F;  // m
constexpr float kJump = 0.1F;               // m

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
    SortDeepestFirst(touches);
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
