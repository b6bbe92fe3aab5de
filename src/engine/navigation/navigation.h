#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/vector.h"
#include "engine/navigation/areas.h"

namespace engine {

class Crowd;
class NavigationMesh;
class NavigationSurface;

/// The world service that holds the navigation mesh and moves the agents.
class Navigation {
 public:
  Navigation();
  ~Navigation();

  /// The point on the ground, in one of these areas of the mesh, that is nearest to `point` and within `maxDistance`.
  static std::optional<Vector3> NearestPoint(Vector3 point, float maxDistance, int areaMask = kAllAreas);
  /// Where a walk between two points turns, and then where it ends: as near to `to` as one can get. Empty when
  /// there is no mesh near either of them.
  static std::vector<Vector3> FindWay(Vector3 from, Vector3 to, int areaMask = kAllAreas);

 private:
  friend class NavigationAgent;
  friend class NavigationSurface;

  /// Baking waits until the mesh is needed, so that surfaces which appear together are baked once.
  void BakeIfStale();

  std::vector<const NavigationSurface*> surfaces_;
  bool stale_ = false;
  std::unique_ptr<NavigationMesh> mesh_;  // null while there is no ground
  std::unique_ptr<Crowd> crowd_;
};

}  // namespace engine
