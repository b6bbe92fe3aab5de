#pragma once

#include <vector>

#include "engine/physics/character/surroundings.h"

namespace engine::physics {

/// Works out one move of an upright capsule: out of overlaps, up, sideways with a step if need be, then down.
class CharacterMover {
 public:
  struct Request {
    Rounded capsule;
    Vector3 motion;
    float stepHeight;
    float slopeLimit;  // degrees
    float feetDrop;    // as the last move left it
  };
  struct Outcome {
    Vector3 displacement;  // of the capsule
    bool grounded;
    float feetDrop;  // how far below the capsule's tip the feet belong
  };

  Outcome Move(const Broadphase& broadphase, const Proxy& character, const Request& request);

  /// What the last move touched, with repeats; the supporting ground is last.
  std::vector<Obstruction>& touched() { return touched_; }

 private:
  enum class Slopes { Climb, Block };

  void GatherSurroundings(const Broadphase& broadphase, const Proxy& character, Vector3 motion);
  bool LeaveMesh();
  Vector3 PushFor(const Touch& touch) const;
  void RestoreSkin();
  void MoveSideways(Vector3 motion, const std::optional<Obstruction>& ground);
  /// Answers whether a wall was in the way.
  bool Walk(Vector3 motion, Slopes slopes);
  bool StepUp(Vector3 motion, float groundHeight);
  void SlideFreely(Vector3 motion, bool stopsOnGround);
  void FollowGroundDown(float distanceWalked);
  /// Moves as far as it can, and leaves in `travel` what is left over.
  std::optional<Obstruction> Advance(Vector3& travel);

  std::optional<Obstruction> FindGround() const;
  bool IsWalkable(Vector3 normal) const { return normal.y >= flattestWall_; }
  bool Supports(const Obstruction& found) const;
  float FeetDrop(const std::optional<Obstruction>& ground, float before) const;
  Vector3 tip() const { return capsule_.a + Vector3::Down() * capsule_.radius; }

  Surroundings surroundings_;
  std::vector<Obstruction> touched_;
  Rounded capsule_;
  float stepHeight_ = 0;
  float flattestWall_ = 0;  // the y of the normal of the steepest walkable slope
};

}  // namespace engine::physics
