#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

namespace physics {
class CharacterMover;
}

/// Something that a character controller touched in a move.
struct CharacterHit {
  Collider& collider;
  SceneObject& object;  // the collider's own
  Vector3 point;
  Vector3 normal;  // towards the character
};

/// Inherited by components beside a character controller.
class CharacterHitListener {
 public:
  /// Comes from inside Move, after the object has moved: once for each collider, the supporting ground last.
  virtual void OnCharacterHit(const CharacterHit& hit) = 0;

 protected:
  ~CharacterHitListener() = default;
};

/// An upright capsule that stands on its object's origin and moves only when told to. It slides along walls, climbs
/// steps and slopes, follows the ground downwards, and ignores triggers and the colliders on and below its object.
class CharacterController final : public Collider {
 public:
  SETTINGS_OF(CharacterController, Collider);
  SETTING(float, radius, 0.5F);
  SETTING(float, height, 2.0F);
  SETTING(float, stepHeight, 0.35F);      // the highest ledge that it walks up or follows down
  SETTING(float, slopeLimit, 45.0F);      // degrees; anything steeper is a wall
  SETTING(bool, detectCollisions, true);  // off: it still moves and blocks characters, but makes no contacts

  CharacterController();
  ~CharacterController() override;

  /// Moves by a world offset, as far as the surroundings allow; gravity is up to the caller. Does nothing while off.
  void Move(Vector3 motion);
  /// Whether the last move ended on ground that it can stand on.
  bool grounded() const { return grounded_; }

  void SetRadius(float value) { Change(radius, value); }
  void SetHeight(float value) { Change(height, value); }

  void OnDisable() override;

 private:
  Dimensions dimensions() const override { return {{radius, height, detectCollisions ? 1.0F : 0.0F}}; }
  physics::Shape WorldShape() const override;
  void ReportHits();

  std::unique_ptr<physics::CharacterMover> mover_;
  bool grounded_ = false;
  float feetDrop_ = 0;  // how far the origin is below the capsule, whose round end hovers over a slope
  float heightAfterMove_ = 0;
};

}  // namespace engine
