/*
 * Registers the three primitive colliders and builds each one's world-space shape from its
 * object's world transform as it stands at the time of the call.
 */
#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/geometry/shape.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace engine {

REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CapsuleCollider);

physics::Shape SphereCollider::WorldShape() const {
  const Transform& place = object().worldTransform();
  const Vector3 scale = Abs(place.scale);
  const Vector3 center = place.Apply(offset);
  // Both ends share one centre, which leaves a sphere. It cannot stretch unevenly, so the largest
  // scale decides: radius 0.5 under scale (1, -3, 2) gives 1.5.
  return physics::Shape(physics::Rounded{center, center, std::abs(radius) * std::max({scale.x, scale.y, scale.z})});
}

physics::Shape BoxCollider::WorldShape() const {
  const Transform& place = object().worldTransform();
  // Size (2, 1, 1) under scale (1, -4, 1) gives half sizes (1, 2, 0.5).
  return physics::Shape(physics::Box::Turned(place.Apply(offset), place.rotation, Abs(Scale(size, place.scale)) / 2));
}

physics::Shape CapsuleCollider::WorldShape() const {
  const Transform& place = object().worldTransform();
  const physics::CapsuleSize capsule = physics::CapsuleSize::Scaled(radius, height, place.scale);
  return physics::Shape(capsule.Around(place.Apply(offset), place.rotation * Vector3::Up()));
}

}  // namespace engine
