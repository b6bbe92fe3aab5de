#pragma once

#include <memory>

#include "engine/core/vector.h"
#include "engine/navigation/areas.h"
#include "engine/scene/component.h"

namespace engine {

class Walker;

/// Walks its object over the navigation mesh, round obstacles and other agents, and turns it towards its motion.
/// Direct moves of the object are adopted and held to the mesh. Speeds and distances are measured on the ground plan.
///
/// Off the mesh, every operation but Warp does nothing. Disabling it forgets its path, velocity and stopped state.
class NavigationAgent final : public Component {
 public:
  static constexpr Stage kStage = Stage::NavigationAgents;
  /// A direct move of its object by up to this slides it along the mesh; a longer one may leap a wall.
  static constexpr float kLongestSlide = 1;  // metres

  SETTINGS_OF(NavigationAgent);
  SETTING(float, speed, 4);             // m/s; a negative speed counts as 0
  SETTING(float, acceleration, 20);     // m/s², also for braking
  SETTING(float, turnSpeed, 360);       // degrees per second; 0 leaves the rotation alone
  SETTING(float, stoppingDistance, 0);  // metres before the end of the path
  SETTING(float, radius, 0.5F);         // against other agents; the distance from walls is the surface's setting
  SETTING(float, height, 2);
  SETTING(int, areaMask, kAllAreas);

  NavigationAgent();
  ~NavigationAgent() override;

  /// False while it is disabled, and while there is no mesh near its feet.
  bool onMesh() const;
  /// Puts it on the mesh at `position`, at rest and without a path. False, and no change, when no mesh is near there.
  bool Warp(Vector3 position);

  /// Computes the path at once. It leads as near to a point that is off the mesh or out of reach as one can get.
  /// A stopped agent stays stopped.
  bool SetDestination(Vector3 point);
  /// The end of the path; without one, where it stands.
  Vector3 destination() const;
  /// True until the very end of the path, so also while it rests at its stopping distance.
  bool hasPath() const;
  /// Along the path; 0 without one.
  float remainingDistance() const;
  void ClearPath();

  /// A stopped agent brakes, keeps its path and is not pushed aside.
  bool stopped() const;
  void SetStopped(bool stopped);
  /// Exactly zero at rest.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Up to date with the mesh and the object's position; null when it is off the mesh.
  Walker* WalkerOnMesh() const;

  std::unique_ptr<Walker> walker_;  // while it is live
};

}  // namespace engine
