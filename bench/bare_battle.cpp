/*
 * Copies the engine's colliders and agents into plain Bullet and plain Detour, so that the
 * libraries' own work can be timed on the same battle. Each copy is kept in a map under the
 * instance id of its original, and is made when that original is first seen. Both classes search
 * the current scene, so they need a world with the battle already loaded.
 */
#include "bare_battle.h"

#include <set>

#include "engine/navigation/crowd.h"
#include "engine/navigation/detour_bridge.h"
#include "engine/navigation/mesh_baker.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene.h"
#include "measures.h"

namespace bench {
namespace {

using namespace engine;

// Detour sizes its neighbour grid and its search for the nearest polygon by this radius.
constexpr float kAgentRadius = 0.5F;
constexpr float kNeighbourRange = 3.5F;  // metres between centres, as far as the engine's agents look
constexpr float kLongestStride = 1;      // metres in a frame; whoever moves further was put there

/// The battle has only upright boxes and capsules, and spheres.
std::unique_ptr<btCollisionShape> ShapeOf(Collider& collider) {
  const Vector3 extents = collider.bounds().extents;
  if (collider.As<BoxCollider>() != nullptr) return std::make_unique<btBoxShape>(ToBullet(extents));
  if (collider.As<CapsuleCollider>() == nullptr) return std::make_unique<btSphereShape>(extents.x);
  // Bullet measures a capsule's height between the centres of its round ends. Extents of 0.5 and 1
  // give a radius of 0.5 and a height of 1, which stands 2 metres tall.
  return std::make_unique<btCapsuleShape>(extents.x, 2 * (extents.y - extents.x));
}

// The trigger test comes first, so a trigger on an agent's object is still a trigger.
BareBullet::Kind KindOf(const Collider& collider) {
  if (collider.isTrigger) return BareBullet::Kind::Trigger;
  return collider.object().GetComponent<NavigationAgent>() ? BareBullet::Kind::Kinematic : BareBullet::Kind::Fixed;
}

// Puts the triangles of all surfaces into one mesh, baked with the settings of a single surface.
// The scene must have at least one.
std::unique_ptr<NavigationMesh> BakeTheSceneAgain() {
  std::vector<AreaTriangle> triangles;
  for (const auto& surface : Scene::FindComponents<NavigationSurface>()) {
    for (const auto& collider : surface->CollidersToBake()) {
      for (const Triangle& corners : collider->WorldTriangles()) triangles.push_back({corners});
    }
  }
  return BakeNavigationMesh(triangles, *Scene::FindComponent<NavigationSurface>());
}

}  // namespace

// Notes the id of each live collider on the way, then drops the bodies whose id was not seen. Kind
// and shape are settled when a body is made; afterwards only position and velocity follow.
void BareBodies::Follow() {
  std::set<InstanceId> live;
  for (const Handle<Collider>& collider : Scene::FindComponents<Collider>()) {
    if (!collider->live()) continue;
    const InstanceId id = *live.insert(collider->instanceId()).first;
    const Vector3 center = collider->bounds().center;
    // Without the look-up a new shape would be built for every collider in every frame, as the
    // arguments are evaluated even when the id is known.
    if (!bodies_.contains(id)) bodies_.try_emplace(id, bullet_, KindOf(*collider), ShapeOf(*collider), center);
    bodies_.at(id).SetPosition(center);
    if (const auto body = collider->body()) bodies_.at(id).SetVelocity(body->velocity());
  }
  std::erase_if(bodies_, [&](const auto& entry) { return !live.contains(entry.first); });
}

void BareBodies::Advance() {
  clock_.Advance(kFrame);
  while (clock_.TakePhysicsStep()) bullet_.Step(clock_.physicsStep);
}

BareAgents::BareAgents(int mostAgents) : mesh_(BakeTheSceneAgain()) {
  // The crowd only reads the mesh.
  auto* polygons = const_cast<dtNavMesh*>(mesh_->query()->getAttachedNavMesh());
  if (!crowd_.init(mostAgents, kAgentRadius, polygons)) throw std::bad_alloc();
  // Agents use slot 0, because Add leaves their avoidance type at zero.
  crowd_.setObstacleAvoidanceParams(0, &Crowd::kAvoidance);
}

// A twin that is less than a stride from its agent is corrected in place. Otherwise it is removed
// and, if the agent is on the mesh, added afresh, since a crowd agent's path starts from the
// polygon where it was put.
void BareAgents::Follow() {
  for (const Handle<NavigationAgent>& agent : Scene::FindComponents<NavigationAgent>(Among::Scenes)) {
    auto twin = twins_.find(agent->instanceId());
    if (twin != twins_.end()) {
      const Vector3 position = FromRaw(crowd_.getAgent(twin->second.index)->npos);
      if (agent->onMesh() && Distance(position, agent->object().position()) < kLongestStride) {
        Follow(*agent, twin->second);
        continue;
      }
      crowd_.removeAgent(twin->second.index);
      twins_.erase(twin);
    }
    if (agent->onMesh()) twins_.emplace(agent->instanceId(), Add(*agent));
  }
}

// The new twin has no destination yet; the next Follow asks for its path.
BareAgents::Twin BareAgents::Add(const NavigationAgent& agent) {
  const dtCrowdAgentParams parameters = {.radius = agent.radius,
                                         .height = agent.height,
                                         .maxAcceleration = agent.acceleration,
                                         .maxSpeed = agent.speed,
                                         .collisionQueryRange = kNeighbourRange,
                                         .updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE};
  return {crowd_.addAgent(Raw(agent.object().position()).data(), &parameters)};
}

void BareAgents::Follow(const NavigationAgent& agent, Twin& twin) {
  dtCrowdAgent& bare = *crowd_.getEditableAgent(twin.index);
  bare.params.maxSpeed = agent.speed;
  // Only the ground position is copied, and the height remains the crowd's own.
  bare.npos[0] = agent.object().position().x;
  bare.npos[2] = agent.object().position().z;

  const auto destination = agent.velocity().IsZero() ? std::nullopt : std::optional(agent.destination());
  // The exchange stores the new destination and yields the old one, so a path is requested only
  // when it changes. Asking in each frame would add searches to the timed work.
  if (destination == std::exchange(twin.destination, destination)) return;
  const auto goal = destination ? mesh_->Nearest(*destination, kLongestStride, *crowd_.getFilter(0)) : std::nullopt;
  if (goal) {
    crowd_.requestMoveTarget(twin.index, goal->polygon, Raw(goal->position).data());
  } else {
    crowd_.resetMoveTarget(twin.index);
  }
}

void BareAgents::Advance() { crowd_.update(static_cast<float>(kFrame), nullptr); }

}  // namespace bench
