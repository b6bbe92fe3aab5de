#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/simulation/proxy.h"

struct btDbvt;

namespace engine::physics {

/// Finds proxies by place. Each has a roomy box in a tree, and looks for new neighbours only when it outgrows it.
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
  /// Visits what may lie within `radius` of the ray. `visit` may shorten `reach`.
  void ForEachAlong(const Ray& ray, float radius, const float& reach, const std::function<void(Proxy&)>& visit) const;

 private:
  void Rebalance();

  std::unique_ptr<btDbvt> tree_;
  std::vector<Proxy*> seeking_;
  int insertedSinceRebuild_ = 0;
};

}  // namespace engine::physics
