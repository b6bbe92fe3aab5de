// Flying an object to where it is needed before the firing: to a starting position, or to the object that carries it.

#include <algorithm>

#include "engine/physics/physics_body.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/object_to_destination.h"

namespace tarq {

namespace {

/// The object's mover, switched off and set for an unhindered flight that follows `destination`.
Tarq_ObjectToDestination& PrepareFlight(SceneObject& obj, const ObjectHandle& destination, const Offsets& offsets,
                                        float seconds) {
  auto& mover = obj.GetOrAddComponent<Tarq_ObjectToDestination>();
  mover.removeScript = false;
  mover.SetEnabled(false);
  mover.destinationObj = destination;
  mover.positionOverride = {};
  mover.positionOffset = offsets.world;
  mover.positionForwardOffset = offsets.forward;
  mover.positionRightOffset = offsets.right;
  mover.secondsToTarget = seconds;
  mover.continuouslyCalculateDestination = true;
  mover.stopMovementToDestinationOnCollision = false;
  mover.continuouslyCalculateStopMovementCollision = false;
  mover.keepsPlaceBesideParent = false;
  return mover;
}

/// The object was taken out at the starting point, offsets included, which is where a world point leaves it.
void PlaceAtSource(const AbilityProjectileToStartSettings& settings, SceneObject& obj, SceneObject& source) {
  if (settings.projToStartStartingPosition != StartingPosition::OnWorld) {
    obj.SetPositionAndRotation(source.position(), source.rotation());
    if (settings.projToStartMoveWithTarget) obj.SetParent(source);
    obj.MoveBy(OFFSETS(settings, projToStartPosition).Along(source));
  } else if (const Quaternion* made = GraphicPool::MadeRotation(obj)) {
    // Turned from the way its last use left it, it would turn further at each use.
    obj.SetLocalRotation(*made);
  }
  if (settings.projToStartSetEulerRotation) {
    obj.SetLocalRotation(Quaternion::FromEuler(source.localRotation().ToEuler() + settings.projToStartRotation));
  } else {
    obj.Rotate(settings.projToStartRotation);
  }
}

void FlyToStart(Tarq_Ability& ability, const EntityPtr& originator, SceneObject& obj, const ObjectHandle& start,
                const Offsets& offsets) {
  obj.GetOrAddComponent<PhysicsBody>().useGravity = false;
  SwitchColliders(obj, false);

  Tarq_ObjectToDestination& mover = PrepareFlight(obj, start, offsets, ability.projToStartReachPositionTime);
  const bool toWorldPoint = ability.startingPosition == StartingPosition::OnWorld;
  if (toWorldPoint) {
    mover.positionOverride = ability.GetStartingPosition(originator, AbilityStartPositionType::StartPosition, nullptr);
  }
  mover.destinationParent = ability.projToStartMoveWithTarget && !toWorldPoint ? start : nullptr;
  mover.rotateToTarget = ability.projToStartRotateToTarget;
  mover.hoverOnSpot = ability.projToStartHoverOnSpot;
  mover.hoverDistance = ability.projToStartHoverDistance;
  mover.travelDelay = ability.projToStartTravelDelay;
  mover.SetEnabled(true);
}

}  // namespace

Routine Tarq_Ability::SendProjectileToStartPosition(EntityPtr originator, ObjectHandle startPositionObject,
                                                    Offsets offsets, float delay) {
  if (useOriginalProjectilePTS && abilityType == AbilityType::RayCast) {
    LogDiagnostic(originator,
                  "{} is of type Raycast so original Projectile does not exist, "
                  "Sending Projectile To Start Position has been cancelled.",
                  name);
    co_return;
  }

  const bool goesBackByItself = !useOriginalProjectilePTS && projToStartPosDuration > 0;
  if (delay > 0) {
    const int serial = activationsBegun;  // of the activation that it is sent for
    const int interruptionsBefore = activationInterruptions;
    co_await WaitSeconds(delay);
    // Otherwise only the end of the activation hands it back, which is past once it has ended or been cut short; a
    // melee ability still counts as activating until its duration is over. An earlier activation that ends meanwhile
    // takes nothing from this one.
    const bool ended = std::ranges::find(activationsUnderWay, serial) == activationsUnderWay.end();
    if (!goesBackByItself && (!originator->IsActivatingAbility(shared_from_this()) || ended ||
                              IsCutShort(originator, interruptionsBefore))) {
      co_return;
    }
  }
  if (!originator->gameObject()) co_return;

  constexpr auto kSource = AbilityStartPositionType::ProjectileToStartPosition;
  const Vector3 position = GetStartingPosition(originator, kSource, nullptr);
  const ObjectHandle obj =
      useOriginalProjectilePTS ? GetAbilityObject(originator, position, true) : GetProjectileToStartObject(position);
  if (!obj) co_return;

  PlaceAtSource(*this, *obj, *GetStartingPositionObject(originator, kSource, nullptr));
  if (projToStartTravelToAbilityStartPosition && startPositionObject) {
    FlyToStart(*this, originator, *obj, startPositionObject, offsets);
  }
  preActivatedProjectiles.push_back(obj);
  if (goesBackByItself) {
    const RoutineHandle timer = Tarq_Utilities::RunOnHost(DestroyObject(obj, projToStartPosDuration, false, false, 0));
    preActivatedProjectileDisableRoutines.push_back(timer);
    graphicTimers.Add(obj, timer);
  }
  obj->SetActive(true);
}

void Tarq_Ability::SendObjectToTarget(ObjectHandle destination, ObjectHandle obj, Vector3 targetOffset, float seconds,
                                      bool collidersOn) {
  if (!obj) return;
  SwitchColliders(obj, collidersOn);

  Tarq_ObjectToDestination& mover = PrepareFlight(*obj, destination, {targetOffset}, seconds);
  mover.destinationParent = destination;
  // An entity flown to its scattered place on its carrier rides there, as one put aboard at once does: at the
  // carrier's origin all that it carries would share one place.
  mover.keepsPlaceBesideParent = true;
  mover.rotateToTarget = true;
  mover.hoverOnSpot = false;
  mover.hoverDistance = 0.1F;
  mover.travelDelay = 0;
  mover.removeScript = true;
  mover.SetEnabled(true);
}

}  // namespace tarq
