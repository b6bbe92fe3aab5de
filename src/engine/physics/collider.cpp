/*
 * Ties a collider to the simulation through its proxy, which exists from enabling to disabling;
 * moves and setting changes in between only mark it stale. Geometry questions build the world
 * shape afresh instead, so they need no proxy.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_body.h"
#include "engine/physics/simulation/body.h"
#include "engine/physics/simulation/simulation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Handle<PhysicsBody> Collider::body() const { return physics::NearestLiveBody(object()); }

Bounds Collider::bounds() const {
  const physics::Shape shape = WorldShape();
  // An empty shape still answers with a place: zero extents at the object's position.
  return shape.empty() ? Bounds{object().position(), {}} : shape.bounds();
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  const physics::Shape shape = WorldShape();
  return shape.empty() || !physics::IsUsable(point) ? object().position() : shape.ClosestPoint(point);
}

std::vector<Triangle> Collider::WorldTriangles() const { return physics::Triangulate(WorldShape()); }

void Collider::OnEnable() { proxy_ = &World::Service<physics::Simulation>().Add(*this); }

void Collider::OnDisable() {
  // The pointer is cleared before the removal, so disabling twice removes once.
  if (proxy_ != nullptr) World::Service<physics::Simulation>().Remove(*std::exchange(proxy_, nullptr));
}

void Collider::OnMoved() {
  if (proxy_ != nullptr) World::Service<physics::Simulation>().MarkStale(*proxy_);
}

void Collider::OnSettingsChanged() { OnMoved(); }

// Comparing also stores the present values, so a second call with nothing written in between
// answers false.
bool Collider::TakeSettingsChange() {
  const Dimensions present = dimensions();
  if (present == seenDimensions_ && offset == seenOffset_ && isTrigger == seenTrigger_) return false;
  seenDimensions_ = present;
  seenOffset_ = offset;
  seenTrigger_ = isTrigger;
  return true;
}

}  // namespace engine
