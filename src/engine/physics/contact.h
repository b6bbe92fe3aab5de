#pragma once

#include <span>

#include "engine/core/vector.h"

namespace engine {

class Collider;
class SceneObject;

struct ContactPoint {
  Vector3 position;
  Vector3 normal;  // from the other collider towards the receiver's
};

/// Two colliders that touch, as one of them sees it. It holds only during the call.
struct Contact {
  Collider& collider;            // the receiver's
  Collider& other;               // may have been switched off earlier in this step, but is never destroyed
  SceneObject& otherObject;      // the other collider's own object
  SceneObject& otherBodyObject;  // that of its body, or its own when it has none
  bool isTrigger;                // either of the two is a trigger; otherwise this is a collision
  /// The deepest first; on an exit, where they touched last. A trigger contact has none.
  std::span<const ContactPoint> points;

  /// The zero vector when there are no points.
  Vector3 firstPoint() const { return points.empty() ? Vector3() : points.front().position; }
};

/// Inherited by components on a collider's object or on its body's object. Two colliders make contact when at least
/// one belongs to a body or is a character controller. Each pair reports one of the three after each physics step.
class ContactListener {
 public:
  virtual void OnContactEnter(const Contact& /*contact*/) {}
  virtual void OnContactStay(const Contact& /*contact*/) {}
  virtual void OnContactExit(const Contact& /*contact*/) {}

 protected:
  ~ContactListener() = default;
};

}  // namespace engine
