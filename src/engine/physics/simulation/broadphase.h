#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/simulation/proxy.h"

struct btDbvt;

namespace engine::physics {

/// Finds proxies by place. Each has a roomy box in a tree, and looks for new neighbours only when it outgrows it.
/// Movers and the rest have a tree each, so that the ground below a crowd is found without a walk through the crowd.
class Broadphase {
 public:
  /// The older proxy comes first.
  using Neighbours = std::pair<Proxy*, Proxy*>;

  Broadphase();
  ~Broadphase();

  /// Makes the proxy's box hold `bounds`, with room for a few more moves by `expectedTravel`.
  void Cover(Proxy& proxy, const Bounds& bounds, Vector3 expectedTravel);
  void Remove(Proxy& proxy);
  void SeekPairs(Proxy& proxy);

  /// Appends the neighbours, one of them a mover, whose boxes may have met since the last call. Some are repeats.
  void TakeNewNeighbours(std::vector<Neighbours>& found);
  static void PrefetchBox(const Proxy& proxy);
  static bool AreNeighbours(const Proxy& first, const Proxy& second);

  void ForEachIn(const Bounds& region, const std::function<void(Proxy&)>& visit) const;
  /// Whether `test` holds for any proxy whose box meets the region. The search ends at the first.
  bool AnyIn(const Bounds& region, const std::function<bool(Proxy&)>& test) const;
  /// Visits what may lie within `radius` of the ray. `visit` may shorten `reach`.
  void ForEachAlong(const Ray& ray, float radius, const float& reach, const std::function<void(Proxy&)>& visit) const;

 private:
  struct Tree {
    std::unique_ptr<btDbvt> nodes;
    int insertedSinceRebuild = 0;

    void Rebalance();
  };

  /// The tree that the proxy belongs in now; its leaf may still lie in the other, until the next Cover.
  Tree& TreeFor(const Proxy& proxy) { return proxy.isMover() ? movers_ : still_; }
  Tree& TreeHolding(const Proxy& proxy) { return proxy.leafAmongMovers ? movers_ : still_; }

  Tree movers_;
  Tree still_;  // what has no body, and so moves only when it is put somewhere
  std::vector<Proxy*> seeking_;
};

}  // namespace engine::physics
