#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/simulation/pair_list.h"

namespace engine {
class TerrainCollider;
}

namespace engine::physics {

/// The world's service that holds every live collider and body, and runs the physics steps.
class Simulation {
 public:
  Simulation();

  Proxy& Add(Collider& collider);
  void Remove(Proxy& proxy);
  /// Has the proxy updated before it is next used.
  void MarkStale(Proxy& proxy);

  void Add(Body& body);
  void Remove(Body& body);

  /// Where every collider is at this moment.
  const Broadphase& UpToDateBroadphase();
  Narrowphase& narrowphase() { return narrowphase_; }

  /// The live ones, in the order in which they were switched on.
  std::vector<TerrainCollider*> terrains;

 private:
  void Step(float seconds);
  void DropRemovedProxies();
  void UpdateStaleProxies();
  void Update(Proxy& proxy);
  void JoinBody(Proxy& proxy, Body* body);
  /// Before the proxy's body changes.
  void RememberBodyObject(Proxy& proxy);
  void ForgetBodyChanges();
  void NoticeChangedSettings();
  void BeginMoves(float seconds);
  void EndMoves(float seconds);
  void ShowBetweenSteps();

  Narrowphase narrowphase_;
  Broadphase broadphase_;
  PairList pairs_{narrowphase_};
  ContactReports reports_;
  std::vector<std::unique_ptr<Proxy>> proxies_;
  std::vector<Proxy*> stale_;
  std::vector<Proxy*> rejoined_;  // those whose body has changed since contacts were last reported
  std::vector<Body*> bodies_;
  std::vector<Body*> shown_;  // until RestorePose, which only they need
  ProxyId lastProxyId_ = 0;
};

}  // namespace engine::physics
