#pragma once

#include <recastnavigation/DetourLocalBoundary.h>
#include <recastnavigation/DetourPathCorridor.h>

#include "engine/navigation/detour_bridge.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/navigation/sidestep.h"

namespace engine {

class NavigationAgent;

/// One live agent on the mesh: where it stands, its path and its motion. It knows nothing of other agents.
class Walker {
 public:
  /// What it would do if it were alone.
  struct Intent {
    Vector3 velocity;
    float distanceToGo = 0;  // before it rests; a lower bound while that is far away
  };

  explicit Walker(const NavigationAgent& agent);

  /// Changes to another mesh, or to none, and plans its path anew.
  void MoveOnto(NavigationMesh* mesh);
  /// Follows its object, if something else has moved that.
  void AdoptDirectMove();
  bool Warp(Vector3 point);
  bool onMesh() const { return onMesh_; }

  // The rest is only for a walker that is on the mesh.

  bool PlanPathTo(Vector3 point);
  void ClearPath();
  bool hasPath() const { return goal_.has_value(); }
  Vector3 pathEnd() const { return mesh_->GroundAt(FromRaw(corridor_.getTarget())); }
  float RemainingDistance() const;

  bool stopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity);
  Vector3 position() const { return FromRaw(corridor_.getPos()); }
  float radius() const;
  float height() const;

  // The steps of a frame, in order.

  Intent ChooseIntent(float seconds);
  Sidestep& sidestep() { return sidestep_; }
  const dtLocalBoundary& NearbyWalls(float range);
  void AccelerateTowards(Vector3 wanted, float seconds);
  /// Moves to a nearby point as far as the mesh allows, and turns towards its velocity.
  void StepTo(Vector3 point, float seconds);

 private:
  /// Starts afresh on the mesh near `point`; false, and no change, when there is none.
  bool StandAt(Vector3 point);
  /// The same, but it keeps its destination.
  bool Relocate(Vector3 point);
  void SlideTo(Vector3 point);
  void PlaceObject(Quaternion rotation);
  /// Fills in the next corners of the path, after cutting those that it can see past. Answers how many there are.
  int LookAhead(std::span<RawPoint> corners);
  int FindCorners(std::span<RawPoint> corners) const;
  float LengthThrough(std::span<const RawPoint> corners) const;

  const NavigationAgent& agent_;
  NavigationMesh* mesh_ = nullptr;
  dtQueryFilter filter_;
  dtPathCorridor corridor_;
  dtLocalBoundary walls_;
  Sidestep sidestep_;
  std::optional<Vector3> goal_;  // as it was asked for
  bool isPathCut_ = false;       // its end is only as far as one search could keep, and the way goes on
  Vector3 velocity_;
  Vector3 objectPosition_;        // as last seen
  float speedLimit_ = kInfinity;  // what lets it stop in time
  bool onMesh_ = false;
  bool stopped_ = false;
};

}  // namespace engine
