/*
 * Keeps a box for each covered proxy in one of two Bullet trees and searches them for neighbours,
 * regions and rays. Cover inserts or refits a box and queues the proxy in `seeking_`, and
 * TakeNewNeighbours empties that queue by searching around each box. Hits are judged by the roomy
 * boxes, so they are candidates that may not really touch. Remove leaves a queued pointer in
 * place, so a proxy must stay in memory until the next TakeNewNeighbours.
 */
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
  // Recurses into the first child and loops on to the second. Each volume is tested only when its
  // turn comes, so a visit that changes what `reaches` answers prunes the rest of the walk.
  for (; node != nullptr && reaches(node->volume); node = node->childs[1]) {
    if (node->isleaf()) return visit(*static_cast<Proxy*>(node->data));
    Prefetch(node->childs[1]);
    Walk(node->childs[0], reaches, visit);
  }
}

/// Level by level, so that the nodes of one level are fetched from memory together. The walk ends early once
/// `isDone()`.
template <class Visit, class IsDone>
void WalkVolume(const btDbvt& tree, const btDbvtVolume& region, const Visit& visit, const IsDone& isDone) {
  if (tree.m_root == nullptr) return;
  const auto reaches = [&](const btDbvtVolume& volume) { return !isDone() && Intersect(volume, region); };
  // Left uninitialised because only slots below `end` are read.
  std::array<const btDbvtNode*, kLongestQueue> queue;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  queue[0] = tree.m_root;
  for (std::size_t next = 0, end = 1; next < end; ++next) {
    const btDbvtNode* node = queue[next];
    if (!reaches(node->volume)) continue;
    // Slots are not reused, and each split takes two more, so at most 255 nodes are split here.
    // Once the queue is full, the remaining subtrees are walked depth first, and nothing is
    // missed. Leaves go through Walk as well, which visits them.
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

template <class Visit>
void WalkVolume(const btDbvt& tree, const btDbvtVolume& region, const Visit& visit) {
  WalkVolume(tree, region, visit, [] { return false; });
}

}  // namespace

Broadphase::Broadphase() : movers_{std::make_unique<btDbvt>()}, still_{std::make_unique<btDbvt>()} {}

Broadphase::~Broadphase() = default;

void Broadphase::Cover(Proxy& proxy, const Bounds& bounds, Vector3 expectedTravel) {
  // A collider that gained or lost a body changes trees.
  if (proxy.leaf != nullptr && proxy.leafAmongMovers != proxy.isMover()) Remove(proxy);
  // A new box has a margin of 0.1 m and is kept while 0.025 m of it remains, so a collider can
  // shift about 0.075 m before its tree is touched. A box that has become too large is kept too.
  if (proxy.leaf != nullptr && proxy.leaf->volume.Contain(VolumeOf(Grown(bounds, kMargin / 4)))) return;

  // The box stretches along the expected path: 0.2 m per move reserves 0.8 m, while 2 m per move
  // would need 8 m and is held to 4 m.
  btDbvtVolume roomy =
      VolumeOf(Swept(Grown(bounds, kMargin), LimitLength(expectedTravel * kMovesAhead, kLongestLookAhead)));
  Tree& tree = TreeFor(proxy);
  if (proxy.leaf != nullptr) {
    tree.nodes->update(proxy.leaf, roomy);
  } else {
    proxy.leaf = tree.nodes->insert(roomy, &proxy);
    // Records which tree holds the leaf, since isMover() may change before Remove has to find it.
    proxy.leafAmongMovers = proxy.isMover();
    ++tree.insertedSinceRebuild;
  }
  SeekPairs(proxy);
}

void Broadphase::Remove(Proxy& proxy) {
  if (proxy.leaf != nullptr) TreeHolding(proxy).nodes->remove(std::exchange(proxy.leaf, nullptr));
}

void Broadphase::SeekPairs(Proxy& proxy) {
  // The flag keeps a proxy from being queued twice.
  if (!std::exchange(proxy.seeksPairs, true)) seeking_.push_back(&proxy);
}

// Scenes list their objects row by row, which makes a lopsided tree.
void Broadphase::Tree::Rebalance() {
  constexpr int kFewLeaves = 32;
  constexpr int kLeavesJoinedBottomUp = 4;
  // Waits for at least 32 insertions and half the number of leaves, so a tree of 1000 is rebuilt
  // after 500. Refitted boxes do not count.
  if (insertedSinceRebuild < std::max(kFewLeaves, nodes->m_leaves / 2)) return;
  nodes->optimizeTopDown(kLeavesJoinedBottomUp);
  insertedSinceRebuild = 0;
}

void Broadphase::TakeNewNeighbours(std::vector<Neighbours>& found) {
  movers_.Rebalance();
  still_.Rebalance();
  for (Proxy* proxy : seeking_) {
    // Cleared before the leaf is checked, so that a proxy removed while queued can be queued again
    // later.
    proxy->seeksPairs = false;
    if (proxy->leaf == nullptr) continue;
    const auto take = [&](Proxy& other) {
      if (&other == proxy || !(proxy->isMover() || other.isMover())) return;
      // Ordering by id gives the same pair whichever side finds it, so repeats compare equal when
      // both were seeking.
      found.push_back(proxy->id < other.id ? Neighbours(proxy, &other) : Neighbours(&other, proxy));
    };
    WalkVolume(*movers_.nodes, proxy->leaf->volume, take);
    // Two proxies without a body never pair.
    if (proxy->isMover()) WalkVolume(*still_.nodes, proxy->leaf->volume, take);
  }
  seeking_.clear();
}

void Broadphase::PrefetchBox(const Proxy& proxy) { Prefetch(proxy.leaf); }

bool Broadphase::AreNeighbours(const Proxy& first, const Proxy& second) {
  return first.leaf != nullptr && second.leaf != nullptr && Intersect(first.leaf->volume, second.leaf->volume);
}

void Broadphase::ForEachIn(const Bounds& region, const std::function<void(Proxy&)>& visit) const {
  const btDbvtVolume volume = VolumeOf(region);
  WalkVolume(*still_.nodes, volume, visit);
  WalkVolume(*movers_.nodes, volume, visit);
}

bool Broadphase::AnyIn(const Bounds& region, const std::function<bool(Proxy&)>& test) const {
  const btDbvtVolume volume = VolumeOf(region);
  bool found = false;
  const auto visit = [&](Proxy& proxy) { found = found || test(proxy); };
  const auto isDone = [&found] { return found; };
  // A hit here makes `isDone` refuse the root of the second tree.
  WalkVolume(*still_.nodes, volume, visit, isDone);
  WalkVolume(*movers_.nodes, volume, visit, isDone);
  return found;
}

void Broadphase::ForEachAlong(const Ray& ray, float radius, const float& reach,
                              const std::function<void(Proxy&)>& visit) const {
  const btVector3 origin = ToBullet(ray.origin);
  // A direction component near zero gets a huge finite factor. Dividing by zero would give
  // infinity, and NaN for an origin exactly on a face of the box.
  const auto inverse = [](float value) { return std::abs(value) > 1e-12F ? 1 / value : 1e12F; };
  const btVector3 slowness{inverse(ray.direction.x), inverse(ray.direction.y), inverse(ray.direction.z)};
  // Narrows the stretch of the ray that lies between each pair of faces. From x = 0 along x with
  // radius 0.5, a box from 2 to 3 is entered at 1.5 and left at 3.5. Starting `enter` at 0 rules
  // out boxes behind the origin.
  const auto crosses = [&](const btDbvtVolume& volume) {
    float enter = 0;
    // `reach` is a reference and is read again for each box, so a hit noted by `visit` shortens
    // the rest of the search.
    float leave = reach;
    for (int axis = 0; axis < 3; ++axis) {
      const float atMin = (volume.Mins()[axis] - radius - origin[axis]) * slowness[axis];
      const float atMax = (volume.Maxs()[axis] + radius - origin[axis]) * slowness[axis];
      enter = std::max(enter, std::min(atMin, atMax));
      leave = std::min(leave, std::max(atMin, atMax));
    }
    return enter <= leave;
  };
  // What stands still first: it is the ground below most rays, and shortens the reach into the crowd.
  Walk(still_.nodes->m_root, crosses, visit);
  Walk(movers_.nodes->m_root, crosses, visit);
}

}  // namespace engine::physics
