#pragma once

// The bodies and agents of the current world once more, in the bare libraries. After each of the engine's frames,
// `Follow` makes them the same again, which is not timed, and `Advance` has the library do that frame's work.

#include <recastnavigation/DetourCrowd.h>

#include <map>
#include <memory>

#include "bare_bullet.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_mesh.h"

namespace bench {

/// Every live collider, with its shape, position and velocity.
class BareBodies {
 public:
  void Follow();
  void Advance();

 private:
  BareBullet bullet_;
  std::map<engine::InstanceId, BareBullet::Body> bodies_;  // by collider
  engine::Clock clock_;
};

/// Every agent, on a mesh of the same colliders, with its position and destination and the engine's quality of
/// avoidance.
class BareAgents {
 public:
  explicit BareAgents(int mostAgents);

  void Follow();
  void Advance();

 private:
  struct Twin {
    int index;
    std::optional<engine::Vector3> destination;  // absent at rest
  };

  Twin Add(const engine::NavigationAgent& agent);
  void Follow(const engine::NavigationAgent& agent, Twin& twin);

  std::unique_ptr<engine::NavigationMesh> mesh_;
  dtCrowd crowd_;
  std::map<engine::InstanceId, Twin> twins_;  // by agent
};

}  // namespace bench
