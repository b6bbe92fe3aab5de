/*
 * Passes an agent's calls on to its Walker, which exists only from OnEnable to OnDisable and is
 * moved by the crowd. Apart from Warp, calls reach it through WalkerOnMesh, which first brings the
 * mesh up to date; without a walker on the mesh they do nothing or return a neutral value.
 */
#include "engine/navigation/navigation_agent.h"

#include "engine/navigation/crowd.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/walker.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

REGISTER_COMPONENT(NavigationAgent);

NavigationAgent::NavigationAgent() = default;
NavigationAgent::~NavigationAgent() = default;

void NavigationAgent::OnEnable() {
  Navigation& navigation = World::Service<Navigation>();
  // Comes first, because baking replaces the mesh and moves only walkers already in the crowd.
  navigation.BakeIfStale();
  walker_ = std::make_unique<Walker>(*this);
  walker_->MoveOnto(navigation.mesh_.get());
  navigation.crowd_->Add(*walker_);
}

void NavigationAgent::OnDisable() {
  // The crowd holds a plain pointer, so the walker must leave it before it is destroyed.
  World::Service<Navigation>().crowd_->Remove(walker_.get());
  walker_.reset();
}

Walker* NavigationAgent::WalkerOnMesh() const {
  if (!walker_) return nullptr;
  World::Service<Navigation>().BakeIfStale();
  walker_->AdoptDirectMove();
  return walker_->onMesh() ? walker_.get() : nullptr;
}

bool NavigationAgent::onMesh() const { return WalkerOnMesh() != nullptr; }

// Does not ask for a walker on the mesh, so an agent that is off it can call this too.
bool NavigationAgent::Warp(Vector3 position) {
  if (!walker_) return false;
  World::Service<Navigation>().BakeIfStale();
  return walker_->Warp(position);
}

bool NavigationAgent::SetDestination(Vector3 point) {
  Walker* walker = WalkerOnMesh();
  return walker != nullptr && walker->PlanPathTo(point);
}

Vector3 NavigationAgent::destination() const { return hasPath() ? walker_->pathEnd() : object().position(); }

// The test of onMesh also guards against a null walker_, here and in the getters below.
bool NavigationAgent::hasPath() const { return onMesh() && walker_->hasPath(); }

// Also 0 without a path, so 0 alone does not mean arrival.
float NavigationAgent::remainingDistance() const { return hasPath() ? walker_->RemainingDistance() : 0; }

void NavigationAgent::ClearPath() {
  if (Walker* walker = WalkerOnMesh()) walker->ClearPath();
}

bool NavigationAgent::stopped() const { return onMesh() && walker_->stopped(); }

// A call made while off the mesh is dropped, not kept for later.
void NavigationAgent::SetStopped(bool stopped) {
  if (Walker* walker = WalkerOnMesh()) walker->SetStopped(stopped);
}

Vector3 NavigationAgent::velocity() const { return onMesh() ? walker_->velocity() : Vector3(); }

void NavigationAgent::SetVelocity(Vector3 velocity) {
  if (Walker* walker = WalkerOnMesh()) walker->SetVelocity(velocity);
}

}  // namespace engine
