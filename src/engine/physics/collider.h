#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/triangle.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsBody;

namespace physics {
class Shape;
class Simulation;
struct Proxy;
}  // namespace physics

/// The base of everything that can be touched or hit. It follows its object's transform, scale included.
///
/// Queries see a change made through a setter at once, and a setting that was written directly from the next physics
/// step on. Switching a collider off forgets its contacts, without exits, and its ignored pairs.
class Collider : public Component {
 public:
  SETTINGS_OF(Collider);
  SETTING(Vector3, offset);         // in the object's own space
  SETTING(bool, isTrigger, false);  // reports contacts but blocks nothing

  void SetOffset(Vector3 value) { Change(offset, value); }
  void SetTrigger(bool value) { Change(isTrigger, value); }

  /// The nearest live body on this object or above it.
  Handle<PhysicsBody> body() const;

  // The following are in world space, and also hold while the collider is off.

  Bounds bounds() const;
  /// `point` itself when it lies inside.
  Vector3 ClosestPoint(Vector3 point) const;
  /// The surface; that of a sphere or capsule is approximate.
  std::vector<Triangle> WorldTriangles() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;
  void OnSettingsChanged() override;

 protected:
  /// A summary of the settings that a kind of collider adds, by which direct writes are noticed.
  struct Dimensions {
    Vector3 lengths;
    InstanceId asset = 0;
    std::uint64_t contents = 0;  // a checksum of settings that are lists

    bool operator==(const Dimensions&) const = default;
  };

  virtual Dimensions dimensions() const = 0;
  virtual physics::Shape WorldShape() const = 0;

  template <class T>
  void Change(T& setting, const T& value) {
    setting = value;
    OnSettingsChanged();
  }
  /// Null while the collider is off.
  physics::Proxy* proxy() const { return proxy_; }

 private:
  friend class physics::Simulation;
  friend struct Physics;

  /// Whether a setting differs from what it was at the last call.
  bool TakeSettingsChange();

  physics::Proxy* proxy_ = nullptr;
  Dimensions seenDimensions_;
  Vector3 seenOffset_;
  bool seenTrigger_ = false;
};

}  // namespace engine
