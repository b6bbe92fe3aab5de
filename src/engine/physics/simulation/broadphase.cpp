#include "engine/physics/simulation/broadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <array>

#include "engine/physics/geometry/bullet_bridge.h"
#include "engine/scene/prefetch.h"

namespace engine::physics {
namespace {

constexpr float kMargin = 0.1F;  // m
constexpr float kMovesAhead = 4;
constexpr float kLongestLookAhead = 4;  // m
constexpr std::size_t kLongestQueue = 512;

btDbvtVolume VolumeOf(const Bounds& bounds) {
  return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents));
}

template <class Reaches, class Visit>
void Walk(const btDbvtNode* node, const Reaches& reaches, const Visit& visit) {
  for (; node != nullptr && reaches(node->volume); node = node->childs[1]) {
    if (node->isleaf()) return visit(*static_cast<Proxy*>(node->data));
    Prefetch(node->childs[1]);
    Walk(node->childs[0], reaches, visit);
  }
}

/// Level by level, so that the nodes of one level are fetched from memory together.
template <class Visit>
void WalkVolume(const btDbvt& tree, const btDbvtVolume& region, const Visit& visit) {
  if (tree.m_root == nullptr) return;
  const auto reaches = [&region](const btDbvtVolume& volume) { return Intersect(volume, region); };
  std::array<const btDbvtNode*, kLongestQueue> queue;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  queue[0] = tree.m_root;
  for (std::size_t next = 0, end = 1; next < end; ++next) {
    const btDbvtNode* node = queue[next];
    if (!reaches(node->volume)) continue;
    if (node->isleaf() || end + 2 > queue.size()) {
      Walk(node, reaches, visit);
      continue;
    }
    for (const btDbvtNode* child : node->childs) {
      PrefetchBytes(child, sizeof(btDbvtNode));
      queue[end++] = child;
    }
  }
}

}  // namespace

Broadphase::Broadphase() : tree_(std::make_unique<btDbvt>()) {}

Broadphase::~Broadphase() = default;

void Broadphase::Cover(Proxy& proxy, const Bounds& bounds, Vector3 expectedTravel) {
  if (proxy.leaf != nullptr && proxy.leaf->volume.Contain(VolumeOf(Grown(bounds, kMargin / 4)))) return;

  btDbvtVolume roomy =
      VolumeOf(Swept(Grown(bounds, kMargin), LimitLength(expectedTravel * kMovesAhead, kLongestLookAhead)));
  if (proxy.leaf != nullptr) {
    tree_->update(proxy.leaf, roomy);
  } else {
    proxy.leaf = tree_->insert(roomy, &proxy);
    ++insertedSinceRebuild_;
  }
  SeekPairs(proxy);
}

void Broadphase::Remove(Proxy& proxy) {
  if (proxy.leaf != nullptr) tree_->remove(std::exchange(proxy.leaf, nullptr));
}

void Broadphase::SeekPairs(Proxy& proxy) {
  if (!std::exchange(proxy.seeksPairs, true)) seeking_.push_back(&proxy);
}

// Scenes list their objects row by row, which makes a lopsided tree.
void Broadphase::Rebalance() {
  constexpr int kFewLeaves = 32;
  constexpr int kLeavesJoinedBottomUp = 4;
  if (insertedSinceRebuild_ < std::max(kFewLeaves, tree_->m_leaves / 2)) return;
  tree_->optimizeTopDown(kLeavesJoinedBottomUp);
  insertedSinceRebuild_ = 0;
}

void Broadphase::TakeNewNeighbours(std::vector<Neighbours>& found) {
  Rebalance();
  for (Proxy* proxy : seeking_) {
    proxy->seeksPairs = false;
    if (proxy->leaf == nullptr) continue;
    WalkVolume(*tree_, proxy->leaf->volume, [&](Proxy& other) {
      if (&other == proxy || !(proxy->isMover() || other.isMover())) return;
      found.push_back(proxy->id < other.id ? Neighbours(proxy, &other) : Neighbours(&other, proxy));
    });
  }
  seeking_.clear();
}

void Broadphase::PrefetchBox(const Proxy& proxy) { Prefetch(proxy.leaf); }

bool Broadphase::AreNeighbours(const Proxy& first, const Proxy& second) {
  return first.leaf != nullptr && second.leaf != nullptr && Intersect(first.leaf->volume, second.leaf->volume);
}

void Broadphase::ForEachIn(const Bounds& region, const std::function<void(Proxy&)>& visit) const {
  WalkVolume(*tree_, VolumeOf(region), visit);
}

void Broadphase::ForEachAlong(const Ray& ray, float radius, const float& reach,
                              const std::function<void(Proxy&)>& visit) const {
  const btVector3 origin = ToBullet(ray.origin);
  const auto inverse = [](float value) { return std::abs(value) > 1e-12F ? 1 / value : 1e12F; };
  const btVector3 slowness{inverse(ray.direction.x), inverse(ray.direction.y), inverse(ray.direction.z)};
  const auto crosses = [&](const btDbvtVolume& volume) {
    float enter = 0;
    float leave = reach;
    for (int axis = 0; axis < 3; ++axis) {
      const float atMin = (volume.Mins()[axis] - radius - origin[axis]) * slowness[axis];
      const float atMax = (volume.Maxs()[axis] + radius - origin[axis]) * slowness[axis];
      enter = std::max(enter, std::min(atMin, atMax));
      leave = std::min(leave, std::max(atMin, atMax));
    }
    return enter <= leave;
  };
  Walk(tree_->m_root, crosses, visit);
}

}  // namespace engine::physics
