#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/physics_body.h"

namespace engine::physics {

struct Proxy;

/// The proxies of a body, in the order in which they joined it. Most bodies have one, which is then kept in place,
/// since each step reads it.
class BodyProxies {
 public:
  Proxy* const* begin() const { return many_.empty() ? &one_ : many_.data(); }
  Proxy* const* end() const { return many_.empty() ? &one_ + (one_ != nullptr ? 1 : 0) : many_.data() + many_.size(); }
  bool empty() const { return begin() == end(); }

  void push_back(Proxy* proxy);
  void erase(const Proxy* proxy);
  void clear();

 private:
  Proxy* one_ = nullptr;      // while there are no more
  std::vector<Proxy*> many_;  // when there are
};

/// The motion of one PhysicsBody. Its place is not kept here: that is its object's transform, whoever wrote it last.
/// A step reads most of it, so it starts a cache line.
class alignas(64) Body {
 public:
  /// How the mass lies, estimated from the solid colliders.
  struct MassLayout {
    Vector3 center;   // in the world
    Vector3 inertia;  // about the object's own axes
  };

  explicit Body(PhysicsBody& component) : component_(component) {}

  const PhysicsBody& component() const { return component_; }
  SceneObject& object() const { return component_.object(); }
  bool isDynamic() const { return !component_.isKinematic; }
  /// Whether this step moves it; contacts treat every other body as fixed.
  bool isActive() const { return isDynamic() && !asleep_; }
  bool asleep() const { return asleep_; }
  /// Whether its last step was lively enough to wake what it touches.
  bool isMoving() const { return moving_; }
  void Wake();

  float mass() const;
  MassLayout MeasureMass() const;
  /// 1 along the axes that are free, 0 along the frozen ones.
  Vector3 positionFreedom() const;
  Vector3 rotationFreedom() const;

  // A step, in order.

  /// Turns forces into velocity, and that into the `travel` which contacts may still change.
  void BeginStep(float seconds);
  /// The outcome of its contacts. `push` and `pushTurn` take it out of an overlap without giving it speed.
  void TakeSolution(Vector3 newVelocity, Vector3 newSpin, Vector3 push, Quaternion pushTurn, float seconds);
  /// Ends this step's move early, where it would otherwise pass into something.
  void LimitTravel(float fraction);
  void EndStep(float seconds);

  /// For a body that is switched off: only its velocity is still there when it comes back.
  void ForgetStep();

  /// Shows it `fraction` of a step later, until RestorePose. Answers whether it was not shown before.
  bool ShowBetweenSteps(float fraction);
  /// Keeps whatever others have written to the transform meanwhile.
  void RestorePose();
  /// Whether it waits for RestorePose.
  bool isShown() const { return shown_.has_value(); }

  Vector3 velocity;
  Vector3 spin;  // radians per second
  Vector3 force;
  Vector3 travel;  // of the step under way, or else the last one
  BodyProxies proxies;
  std::uint32_t slot = 0;  // in the simulation's list
  int solverIndex = -1;    // while contacts are being solved

 private:
  struct Shown {
    Transform simulated;
    Transform shown;
    Handle<SceneObject> parent;
  };

  /// Answers whether it has just fallen asleep.
  bool Settle(float seconds);
  void Move();

  PhysicsBody& component_;
  Quaternion turn_;                              // goes with `travel`
  Vector3 hadPositionFreedom_ = Vector3::One();  // in the last step, as `hadGravity_`
  Vector3 hadRotationFreedom_ = Vector3::One();
  float travelFraction_ = 1;
  float restTime_ = 0;
  bool supported_ = false;
  bool moving_ = false;
  bool asleep_ = false;
  bool hadGravity_ = false;
  std::optional<Shown> shown_;
};

/// On `object` or above it; null when there is none.
PhysicsBody* NearestLiveBody(const SceneObject& object);

}  // namespace engine::physics
