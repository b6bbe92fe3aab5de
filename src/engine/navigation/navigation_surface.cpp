/*
 * Collects the colliders of a surface's object tree for baking, and tells the shared Navigation
 * service when the mesh is out of date. Enabling, disabling and Rebake only mark it as stale;
 * nothing is baked here. The service holds plain pointers in the order of enabling, so OnDisable
 * must take out what OnEnable put in.
 */
#include "engine/navigation/navigation_surface.h"

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

bool MovesByItself(const SceneObject& object) {
  const Handle<PhysicsBody> body = object.GetComponent<PhysicsBody>();
  return (body && !body->isKinematic) || object.GetComponent<NavigationAgent>() ||
         object.GetComponent<CharacterController>();
}

void CollectColliders(const SceneObject& object, std::vector<Handle<Collider>>& found) {
  // Returns before looking at the children, so whatever hangs below an inactive or self-moving
  // object is left out as well.
  if (!object.activeInHierarchy() || MovesByItself(object)) return;
  for (const Handle<Collider>& collider : object.GetComponents<Collider>()) {
    if (collider->enabled() && !collider->isTrigger) found.push_back(collider);
  }
  for (const SceneObject* child : object.children()) {
    // A child with a live surface of its own is left to that surface; otherwise its colliders
    // would be collected twice.
    const Handle<NavigationSurface> inner = child->GetComponent<NavigationSurface>();
    if (!inner || !inner->live()) CollectColliders(*child, found);
  }
}

}  // namespace

REGISTER_COMPONENT(NavigationSurface);

void NavigationSurface::CheckSettings(const DataNode& node) const {
  if (area < 0 || area >= kAreaCount) node.Fail("area must be between 0 and 15");
  if (cellSize <= 0 || agentHeight <= 0) node.Fail("cellSize and agentHeight must be above 0");
  if (agentRadius < 0 || stepHeight < 0 || slopeLimit < 0) {
    node.Fail("agentRadius, stepHeight and slopeLimit cannot be negative");
  }
}

void NavigationSurface::Rebake() {
  // While it is not live, nothing needs marking: OnEnable does so later.
  if (live()) World::Service<Navigation>().stale_ = true;
}

std::vector<Handle<Collider>> NavigationSurface::CollidersToBake() const {
  std::vector<Handle<Collider>> found;
  CollectColliders(object(), found);
  return found;
}

void NavigationSurface::OnEnable() {
  Navigation& navigation = World::Service<Navigation>();
  navigation.surfaces_.push_back(this);
  navigation.stale_ = true;
}

void NavigationSurface::OnDisable() {
  Navigation& navigation = World::Service<Navigation>();
  std::erase(navigation.surfaces_, this);
  navigation.stale_ = true;
}

}  // namespace engine
