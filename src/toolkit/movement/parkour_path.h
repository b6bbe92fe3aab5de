#pragma once

#include "engine/physics/physics.h"
#include "toolkit/movement/settings/parkour.h"

namespace tarq {

/// The way over, onto or under one obstacle: to a key point at the obstacle by the clip's vital point, then on from it.
class ParkourPath {
 public:
  /// `movement` must outlive it.
  ParkourPath(const ParkourMovement& movement, const engine::RayHit& obstacleHit, const SceneObject& character);

  /// Whether the clip's own root motion has taken over at this percentage of the clip.
  bool IsLeftToRootMotion(float progress) const;
  /// Where a character that is now at `present` belongs at this percentage of the clip.
  Vector3 PositionAt(float progress, Vector3 present) const;
  void DrawKeyPoints() const;

 private:
  const ParkourMovement& movement;
  Vector3 startPosition;
  Vector3 obstacleCenterPoint;       // of its top
  Vector3 obstacleOtherSidePoint;    // at the character's level
  Vector3 obstacleHeightPoint;       // on its near edge
  Vector3 obstacleVitalHeightPoint;  // above that
};

}  // namespace tarq
