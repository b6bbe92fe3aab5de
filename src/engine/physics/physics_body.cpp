/*
 * Lets a component steer a simulated body: setters check a value, store it and wake the body
 * unless the value is zero. A kinematic body refuses what is written and reports no motion. The
 * body is in the simulation only between OnEnable and OnDisable; a velocity may be set outside
 * that time, but a force is then dropped.
 */
#include "engine/physics/physics_body.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/simulation/body.h"
#include "engine/physics/simulation/simulation.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

DEFINE_SETTINGS(FrozenAxes);
REGISTER_COMPONENT(PhysicsBody);

void FrozenAxes::ReadShortForm(const DataNode& node) { x = y = z = node.AsBool(); }

PhysicsBody::PhysicsBody() : body_(std::make_unique<physics::Body>(*this)) {}

PhysicsBody::~PhysicsBody() = default;

bool PhysicsBody::Accepts(Vector3 value, std::string_view what) const {
  // Finiteness is tested first, so that a bad value is reported even for a kinematic body, which
  // otherwise refuses in silence.
  if (IsFinite(value)) return !isKinematic;
  Log::Warning("The {} given to \"{}\" is not finite", what, name());
  return false;
}

Vector3 PhysicsBody::velocity() const { return isKinematic ? Vector3() : body_->velocity; }

void PhysicsBody::SetVelocity(Vector3 velocity) {
  if (!Accepts(velocity, "velocity")) return;
  body_->velocity = velocity;
  if (!velocity.IsZero()) Wake();
}

Vector3 PhysicsBody::angularVelocity() const { return isKinematic ? Vector3() : body_->spin * Degrees(1); }

void PhysicsBody::SetAngularVelocity(Vector3 degreesPerSecond) {
  if (!Accepts(degreesPerSecond, "angular velocity")) return;
  // Held in radians: 90 degrees per second becomes about 1.571.
  body_->spin = degreesPerSecond * Radians(1);
  if (!degreesPerSecond.IsZero()) Wake();
}

void PhysicsBody::AddForce(Vector3 force) {
  if (!Accepts(force, "force") || !live()) return;
  body_->force += force;
  if (!force.IsZero()) Wake();
}

void PhysicsBody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier) {
  if (!Accepts(center, "explosion") || !Accepts({force, radius, upwardsModifier}, "explosion") || !live()) return;

  World::Service<physics::Simulation>().UpToDateBroadphase();
  // Starts from the object's position, so a body without solid colliders still has a distance.
  float distance = Distance(center, object().position());
  for (const physics::Proxy* proxy : body_->proxies) {
    if (!proxy->isTrigger) distance = std::min(distance, Distance(center, proxy->collider->ClosestPoint(center)));
  }
  // At distance 4 and radius 10 the strength is 0.6; from the radius outwards it is 0.
  const float strength = radius > 0 ? Clamp01(1 - distance / radius) : 1;
  // Lowering the centre tilts the push upwards: with the centre level with the body and 2 away, a
  // modifier of 2 gives 45 degrees.
  const Vector3 away = body_->MeasureMass().center - (center + Vector3::Down() * upwardsModifier);
  AddForce((away.IsZero() ? Vector3::Up() : away.Normalized()) * (force * strength));
}

bool PhysicsBody::asleep() const { return body_->asleep(); }

void PhysicsBody::Wake() { body_->Wake(); }

void PhysicsBody::OnEnable() {
  World::Service<physics::Simulation>().Add(*body_);
  // Told only after the body is added, as they may now belong to it.
  for (const Handle<Collider>& collider : object().GetComponentsBelow<Collider>()) collider->OnMoved();
}

void PhysicsBody::OnDisable() {
  World::Service<physics::Simulation>().Remove(*body_);
  body_->ForgetStep();
}

}  // namespace engine
