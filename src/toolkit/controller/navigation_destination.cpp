// How a computer-controlled entity notices, chooses and forgets its destination.

#include "engine/core/random.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/physics.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/navigation_steps.h"
#include "toolkit/controller/perception.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kEyeHeight = 1;  // metres

}  // namespace

// Forces a search although a destination is held. If the search finds nothing, the present
// destination stays.
void Tarq_Controller::AINavigationNewTargetInterval() { FindAINavigationDestination(true); }

void Tarq_Controller::FindAINavigationDestination(bool forceNewDestination) {
  if ((currentNavAIDestination && !forceNewDestination) || !IsFreeToMove(*this) || destinationTags.empty()) return;

  const Vector3 position = meTransform->position();
  const EntityList nearby = Tarq_Utilities::GetAllTarqEntitiesInRange(position, destinationSearchRadius, false);
  // Shuffles the controller's own list, so the new order lasts beyond this search.
  if (randomizeDestinationTags && destinationTags.size() > 1) Random::Shuffle(destinationTags);
  // The order of tags is their priority: an entity with the first tag at 20 metres is taken before
  // one with the second tag at 3. Distance decides only among entities of the same tag.
  for (const std::string& tag : Tarq_Utilities::ConvertTags(meEntity, destinationTags)) {
    const ObjectHandle found = FindNearest(nearby, position, [&](const EntityPtr& entity) {
      const ObjectHandle object = entity->gameObject();
      return object != meTransform && Tarq_Utilities::ObjectHasTag(object, tag) && AINavigationEntityInSight(entity);
    });
    if (!found) continue;
    currentNavAIDestination = found;
    // Remembered so that DestinationHolds can tell when the same object has left play and come
    // back.
    navAIDestinationLife = found->activations();
    return;
  }
}

bool Tarq_Controller::AINavigationEntityInSight(const EntityPtr& entity) {
  const ObjectHandle other = entity ? entity->transform() : nullptr;
  if (!other) return false;
  // Sight is needed to pick a destination, not to keep one: once the entity is on its way, a foe
  // that steps behind a wall is not lost for that.
  if (!lineOfSightRequired || (currentNavAIDestination && navAIDestinationSet)) return true;
  if (meNavAgent && meNavAgent->live() && meNavAgent->remainingDistance() > lineOfSightRange) return false;
  if (!Faces(*meTransform, *other)) return false;

  // Its own hit boxes, weapons and what rides on it stand in front of its eyes, and hide nothing.
  const SceneObject& self = *meTransform;
  const engine::QueryFilter sight(LayerMask::DefaultForRays(), true,
                                  [&self](const Collider& collider) { return !collider.object().IsWithin(self); });
  const Vector3 position = self.position();
  // Only the start is raised, while the direction runs between the two positions, so the ray
  // passes at eye height above both.
  const auto hit = engine::Physics::RayCast({position + Vector3::Up() * kEyeHeight, other->position() - position},
                                            engine::kInfinity, sight);
  // A ray that meets nothing counts as sight, and so does one that first meets something belonging
  // to the other entity.
  return !hit || Tarq_Utilities::GetStaticTarqEntity(hit->object)->transform() == other;
}

void Tarq_Controller::AINavigationAlert(const EntityPtr& entityToBeAwareOf) {
  const ObjectHandle attacker = entityToBeAwareOf ? entityToBeAwareOf->gameObject() : nullptr;
  if (!attacker || currentNavAIDestination || !IsFreeToMove(*this)) return;
  if (!HasConvertedTag(meEntity, attacker, destinationTags)) return;
  // An alert sets no destination. It only turns the entity, so that a later search can pass the
  // facing check in AINavigationEntityInSight.
  if (!Faces(*meTransform, *attacker)) meEntity->TurnTo(attacker);
}

void Tarq_Controller::ClearAINavigationDestination() {
  if (!navAIEnabled) return;
  // The agent is halted only while on the mesh, but the state below is reset either way.
  if (meNavAgent && meNavAgent->onMesh()) {
    meNavAgent->SetStopped(true);
    meNavAgent->ClearPath();
  }
  currentNavAIDestination = nullptr;
  navAIDestinationSet = false;
  // Cleared along with the destination because AINavigationWanderHandler also calls this method,
  // to end a wander that has arrived.
  navAIWanderSet = false;

  using enum tarq::ControllerAnimationState;
  // Ends each of these movement states without asking which one was playing, so none runs on after
  // the destination is gone.
  for (const auto state : {AINavMoveToDestination, AINavWander, AINavRotateAroundLeft, AINavRotateAroundRight,
                           AINavMoveBack, AINavMoveForward}) {
    EndState(*this, state);
  }
}

}  // namespace tarq
