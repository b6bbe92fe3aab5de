// The facade: stopping, turning and moving the entity, and its gravity.

#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/scalar.h"
#include "engine/core/time.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene_object.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/object_to_destination.h"
#include "toolkit/state/restorations.h"

namespace tarq {
namespace {

constexpr float kArrivalDistance = 0.6F;  // metres

/// The component is added when there is none, and is configured before its enable hook runs.
template <class T, class Configure>
void SwitchOn(SceneObject& object, Configure configure) {
  if (const Handle<T> present = object.GetComponent<T>()) {
    configure(*present);
    present->SetEnabled(true);
  } else {
    object.AddComponent<T>(configure);
  }
}

struct Move {
  ObjectHandle destinationObject;
  Vector3 destinationPosition;
  bool follows = false;
  float stopDistance = kArrivalDistance;
  Vector3 offset;
  float forwardOffset = 0;
  float rightOffset = 0;
  float duration = 0;
};

/// The offsets of a gravitation come from an effect's properties. One that is not a finite number carries the entity
/// nowhere, and one longer than the longest move would throw it out of the world, where the physics no longer takes
/// its colliders.
std::optional<Move> HeldToTheWorld(Move move) {
  if (!IsFinite(move.offset) || !std::isfinite(move.forwardOffset) || !std::isfinite(move.rightOffset)) {
    return std::nullopt;
  }
  constexpr float kLongest = Tarq_Utilities::kLongestMove;
  move.offset = LimitLength(move.offset, kLongest);
  move.forwardOffset = engine::Clamp(move.forwardOffset, -kLongest, kLongest);
  move.rightOffset = engine::Clamp(move.rightOffset, -kLongest, kLongest);
  return move;
}

/// Takes the place of a move in progress. An entity that is switched off has none, as switching off ends it, and
/// starts none: the move would wait there and shove it once it is switched on again, in what may be a later life.
void Begin(const Move& asked, const ObjectHandle& object) {
  const std::optional<Move> held = HeldToTheWorld(asked);
  if (!held || !IsActive(object)) return;
  const Move& move = *held;
  if (const auto inProgress = object->GetComponent<Tarq_ObjectToDestination>()) {
    inProgress->removeScript = false;
    inProgress->SetEnabled(false);
  }
  SwitchOn<Tarq_ObjectToDestination>(*object, [&move](Tarq_ObjectToDestination& mover) {
    mover.destinationObj = move.destinationObject;
    mover.positionOverride = move.destinationPosition;
    mover.destinationParent = nullptr;
    mover.positionOffset = move.offset;
    mover.positionForwardOffset = move.forwardOffset;
    mover.positionRightOffset = move.rightOffset;
    mover.secondsToTarget = move.duration;
    mover.travelDelay = 0;
    mover.stopDistance = move.stopDistance;
    mover.continuouslyCalculateDestination = move.follows;
    mover.rotateToTarget = false;
    mover.stopMovementToDestinationOnCollision = true;
    mover.continuouslyCalculateStopMovementCollision = false;
    mover.hoverOnSpot = false;
    mover.hoverDistance = 0;
    mover.removeScript = true;
  });
}

/// A move still waiting out its delay when its entity fell, or was loaded, was meant for a life that has ended: the
/// entity may be back in play at a new place by the time it comes due.
bool OutlivedItsLife(const ObjectHandle& object, int restorationsThen) {
  return object && Restorations::OfWorld().RestoredSince(*object, restorationsThen);
}

}  // namespace

void Tarq_IEntityBase::FreezeMovement(float functionRequestTime, bool freezeMovement) {
  if (!AcceptRequest("FreezeMovement", functionRequestTime) || !_entityGameObj) return;
  if (!freezeMovement) return SwitchOff<Tarq_FreezePosition>(*_entityGameObj);
  // A rider's carrier alone moves it: a freeze would hold it where it was while the carrier flies on.
  if (surroundingObjectLinkedProjectile()) return;
  SwitchOn<Tarq_FreezePosition>(*_entityGameObj, [](auto& freeze) { freeze.enableFreezePosition = true; });
}

void Tarq_IEntityBase::StopMovement(float functionRequestTime, bool stopMovement) {
  if (!AcceptRequest("StopMovement", functionRequestTime)) return;
  if (!IsActive(_entityGameObj)) return;
  if (!stopMovement) return SwitchOff<Tarq_DisableMovementComponents>(*_entityGameObj);
  SwitchOn<Tarq_DisableMovementComponents>(*_entityGameObj, [](auto& halt) {
    halt.haltRigidbody = true;
    halt.haltNavAgent = true;
    halt.disableCharacterController = true;
    halt.blockTarqAINavigation = true;
  });
}

void Tarq_IEntityBase::ToggleMovement(float functionRequestTime, bool enabled, bool freezePosition,
                                      bool disableComponents) {
  if (freezePosition) FreezeMovement(functionRequestTime, !enabled);
  if (disableComponents) StopMovement(functionRequestTime, !enabled);
  if (_entityTarq) _entityTarq->AINavigationStopDestinationBehaviours();
}

void Tarq_IEntityBase::RestrictMovement() { ToggleMovement(Time::now(), false, true, false); }
void Tarq_IEntityBase::EnableMovement() { ToggleMovement(Time::now(), true, true, false); }
void Tarq_IEntityBase::RestrictMovementComponents() { ToggleMovement(Time::now(), false, false, true); }
void Tarq_IEntityBase::EnableMovementComponents() { ToggleMovement(Time::now(), true, false, true); }

void Tarq_IEntityBase::ToggleMovementRaiseEvent(float functionRequestTime, bool enabled) {
  if (!AcceptRequest("ToggleMovementRaiseEvent", functionRequestTime)) return;
  if (enabled) {
    RaiseEnableMovementEvent();
  } else {
    RaiseDisableMovementEvent();
  }
}

Routine Tarq_IEntityBase::StopMovementForDuration(float duration, bool raiseEvent, bool freezePosition,
                                                  bool disableComponents) {
  // The release carries the time of the stop, so that it cannot undo a later one.
  const float requestTime = Time::now();
  if (raiseEvent) ToggleMovementRaiseEvent(requestTime, false);
  ToggleMovement(requestTime, false, freezePosition, disableComponents);
  co_await WaitSeconds(duration);
  ToggleMovement(requestTime, true, freezePosition, disableComponents);
  if (raiseEvent) ToggleMovementRaiseEvent(requestTime, true);
}

void Tarq_IEntityBase::UseGravity(bool enabled) {
  if (_entityRigidbody) _entityRigidbody->useGravity = enabled;
}

void Tarq_IEntityBase::StopVelocity() {
  if (_entityRigidbody) _entityRigidbody->SetVelocity({});
}

Routine Tarq_IEntityBase::DefyOriginatorGravity(float duration, float delay, bool raiseEvent) {
  const float requestTime = Time::now();
  const int loads = Restorations::OfWorld().loads;
  const int restorations = Restorations::OfWorld().count;
  if (delay > 0) co_await WaitSeconds(delay);
  // One asked for before a load does not lift the loaded entity, nor one asked for before a fall its next life.
  if (Restorations::OfWorld().loads != loads || OutlivedItsLife(_entityGameObj, restorations)) co_return;
  AddToFunctionRequestTimeTracker("DefyGravity", requestTime);
  // The events have a record of their own, kept only by the requests that raise them; otherwise a later request that
  // raises none would end without the "gravity on" that this one owes to those who heard its "gravity off".
  if (raiseEvent) AddToFunctionRequestTimeTracker("DefyGravityEvent", requestTime);
  StopVelocity();
  UseGravity(false);
  gravityDefied = true;
  if (raiseEvent) {
    RaiseDisableGravityEvent();
    gravityEventOwed = true;
  }

  co_await WaitSeconds(duration);
  // A later request gives gravity back when it ends.
  if (IsLatestFunctionRequestTime("DefyGravity", requestTime)) {
    UseGravity(true);
    gravityDefied = false;
  }
  if (raiseEvent && IsLatestFunctionRequestTime("DefyGravityEvent", requestTime)) {
    RaiseEnableGravityEvent();
    gravityEventOwed = false;
  }
}

void Tarq_IEntityBase::EndGravityDefiance() {
  const float now = Time::now();
  if (std::exchange(gravityDefied, false)) {
    AddToFunctionRequestTimeTracker("DefyGravity", now);
    UseGravity(true);
  }
  if (std::exchange(gravityEventOwed, false)) {
    AddToFunctionRequestTimeTracker("DefyGravityEvent", now);
    RaiseEnableGravityEvent();
  }
}

void Tarq_IEntityBase::LookAt(Vector3 position) {
  if (_entityTransform) _entityTransform->LookAt(position);
}

void Tarq_IEntityBase::TurnTo(Vector3 position) {
  if (_entityTransform) LookAt(position.WithY(_entityTransform->position().y));
}

void Tarq_IEntityBase::TurnTo(ObjectHandle target) {
  if (target) TurnTo(target->position());
}

void Tarq_IEntityBase::LookAtOriginator(const EntityPtr& originator) {
  if (originator && originator->transform()) LookAt(originator->transform()->position());
}

Routine Tarq_IEntityBase::MoveSelfByOffset(Vector3 offset, float forwardOffset, float rightOffset, float duration,
                                           float delay, bool /*manuallyDetectEnvironmentCollision*/) {
  const std::uint64_t asked = ++selfMovesAsked;
  const int restorations = Restorations::OfWorld().count;
  if (delay > 0) co_await WaitSeconds(delay);
  if (asked <= selfMovesStoppedAt || OutlivedItsLife(_entityGameObj, restorations)) co_return;
  const Move move{.destinationObject = _entityGameObj,
                  .offset = offset,
                  .forwardOffset = forwardOffset,
                  .rightOffset = rightOffset,
                  .duration = duration};
  Begin(move, _entityGameObj);
}

Routine Tarq_IEntityBase::MoveSelfToObject(ObjectHandle destinationObject, float stopDistance, Vector3 offset,
                                           float forwardOffset, float rightOffset, float duration, float delay) {
  const std::uint64_t asked = ++selfMovesAsked;
  const int restorations = Restorations::OfWorld().count;
  co_await WaitSeconds(delay);
  if (!destinationObject || asked <= selfMovesStoppedAt || OutlivedItsLife(_entityGameObj, restorations)) co_return;
  const Move move{.destinationObject = destinationObject,
                  .follows = true,
                  .stopDistance = stopDistance,
                  .offset = offset,
                  .forwardOffset = forwardOffset,
                  .rightOffset = rightOffset,
                  .duration = duration};
  Begin(move, _entityGameObj);
}

Routine Tarq_IEntityBase::MoveSelfToPosition(Vector3 destinationPosition, Vector3 offset, float forwardOffset,
                                             float rightOffset, float duration, float delay) {
  const std::uint64_t asked = ++selfMovesAsked;
  const int restorations = Restorations::OfWorld().count;
  co_await WaitSeconds(delay);
  if (asked <= selfMovesStoppedAt || OutlivedItsLife(_entityGameObj, restorations)) co_return;
  const Move move{.destinationPosition = destinationPosition,
                  .offset = offset,
                  .forwardOffset = forwardOffset,
                  .rightOffset = rightOffset,
                  .duration = duration};
  Begin(move, _entityGameObj);
}

void Tarq_IEntityBase::StopMoveSelf() {
  // A move asked for earlier that is still waiting out its delay is stopped too, or it would start after the stop.
  selfMovesStoppedAt = selfMovesAsked;
  if (!_entityGameObj) return;
  if (const auto mover = _entityGameObj->GetComponent<Tarq_ObjectToDestination>()) mover->DisableScript();
}

}  // namespace tarq
