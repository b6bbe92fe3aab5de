#pragma once

#include <memory>

#include "engine/core/vector.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics {
class Body;
}

/// Where a body is shown in frames that fall between two physics steps.
enum class BodyInterpolation { None, Interpolate, Extrapolate };

/// A choice of world axes. In data, `true` stands for all three.
struct FrozenAxes {
  SETTINGS_OF(FrozenAxes);
  SETTING(bool, x, false);
  SETTING(bool, y, false);
  SETTING(bool, z, false);

  void ReadShortForm(const DataNode& node);
};

/// Moves its object in each physics step. The colliders on and below its object belong to it, down to the next body.
/// Its settings, and its object's transform, may be written at any time. Values that are not finite are refused with
/// a warning.
class PhysicsBody final : public Component {
 public:
  SETTINGS_OF(PhysicsBody);
  SETTING(float, mass, 1.0F);  // kg
  SETTING(float, drag, 0.0F);  // the rate per second at which it loses speed; may exceed 1
  SETTING(float, angularDrag, 0.05F);
  SETTING(bool, useGravity, true);
  SETTING(bool, isKinematic, false);  // moved only by its transform: ignores velocity and forces
  SETTING(BodyInterpolation, interpolation, BodyInterpolation::None);
  SETTING(FrozenAxes, freezePosition);
  SETTING(FrozenAxes, freezeRotation);

  PhysicsBody();
  ~PhysicsBody() override;

  /// In metres per second; zero for a kinematic body.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  /// Along the axis of the turn, in degrees per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 degreesPerSecond);

  /// In newtons, for the next physics step only.
  void AddForce(Vector3 force);
  /// A force away from `center` that fades to nothing at `radius` from the nearest collider; 0 does not fade.
  /// `upwardsModifier` makes it come from that much lower down.
  void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0);

  /// A body that has come to rest sleeps until something disturbs it. It makes contacts all the same.
  bool asleep() const;
  void Wake();

  void OnEnable() override;
  void OnDisable() override;

  /// Its state inside the simulation; of use only to the physics itself.
  physics::Body& simulated() const { return *body_; }

 private:
  bool Accepts(Vector3 value, std::string_view what) const;

  std::unique_ptr<physics::Body> body_;
};

}  // namespace engine
