#include "toolkit/projectiles/projectile_travel.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {

namespace {

constexpr float kArrivalDistance = 0.4F;
constexpr float kSpeedInHitStop = 0.3F;  // metres a second

bool AimsAtPoint(TravelType type) {
  return type == TravelType::ToWorld || type == TravelType::Mouse2D || type == TravelType::Crosshair ||
         type == TravelType::MouseTarget;
}

}  // namespace

void Tarq_ProjectileTravel::OnEnable() {
  boomerangEnabled = travelEnabled = seekTarget = parentSet = false;
  enableTurnToDestination = true;
  destination = {};
  watchedTarget = nullptr;
  home = object().position();
  RecordHome();
  meRigidbody = object().GetComponent<PhysicsBody>();
  meTarqProjectile = object().GetComponent<Tarq_Projectile>();
  Halt();

  CallAfter("EnableTravel", travelDelay, [this] { EnableTravel(); });
  const TextList& tags = travelDurationOriginatorTagsRequired;
  if (applyTravelDuration && (tags.empty() || (originator && Tarq_Utilities::ObjectHasTag(originator, tags)))) {
    // A duration below 0 counts as 0: the stop must never come before the start, which would leave travel on.
    CallAfter("DisableTravel", std::max(travelDurationTime, 0.0F) + travelDelay, [this] { DisableTravel(); });
  }
  if (boomerangMode) CallAfter("ActivateBoomerangMode", boomerangDelay, [this] { ActivateBoomerangMode(); });
  CallAfter("EnableSeekTarget", seekTargetDelay + travelDelay, [this] { EnableSeekTarget(); });
}

void Tarq_ProjectileTravel::OnPhysicsStep() {
  // An object whose target is gone flies straight on, and so does one that carries its target: the target moves with
  // it, and it would chase it for ever. The target's place is read anyway, and its parents lie beside it. An entity
  // sent to the object is carried before it is aboard, which only the list of what it carries tells; that lies beside
  // the ability, which the move reads, and is nearly always empty.
  const auto carries = [this] {
    return meTarqProjectile && !meTarqProjectile->surroundingObjects.empty() &&
           meTarqProjectile->Carries(*targetObject);
  };
  const auto canReachTarget = [&] {
    return targetObject && !targetObject->IsWithin(object()) && !carries() && (boomerangEnabled || !TargetCameBack());
  };
  if (boomerangMode) RecordHome();
  if (AimsAtPoint(travelType) || HomeIsGone() || (AimsAtOneObject(travelType) && canReachTarget())) {
    TravelToDestination();
  } else {
    TravelForward();
  }
  if (meRigidbody && meRigidbody->useGravity) object().LookAlong(meRigidbody->velocity());
}

bool Tarq_ProjectileTravel::TargetCameBack() {
  if (watchedTarget != targetObject) {
    watchedTarget = targetObject;
    watchedTargetActivations = targetObject->activations();
  }
  return targetObject->activations() != watchedTargetActivations;
}

void Tarq_ProjectileTravel::OnDisable() {
  Halt();
  CancelAllCalls();
}

void Tarq_ProjectileTravel::DisableTravel(bool stopOverride) {
  travelEnabled = false;
  if (stopOverride || travelDurationStopSuddenly) Halt();
}

void Tarq_ProjectileTravel::GoToTarget(ObjectHandle newTarget, bool continuouslyTurn) {
  targetObject = newTarget;
  travelType = TravelType::SelectedTarget;
  enableTurnToDestination = true;
  continuouslyTurnToDestination = continuouslyTurn;
  object().SetParent(nullptr);
  parentSet = false;
}

void Tarq_ProjectileTravel::SetTargetOffsets(const Offsets& offsets) {
  targetOffset = offsets.world;
  targetForwardOffset = offsets.forward;
  targetRightOffset = offsets.right;
}

void Tarq_ProjectileTravel::ActivateBoomerangMode() {
  SetTargetOffsets(OFFSETS(*this, startingPosition));
  GoToTarget(startingPositionObject, true);
  boomerangEnabled = true;
  travelEnabled = true;
}

Vector3 Tarq_ProjectileTravel::GetDestinationPosition() const {
  const Offsets offsets = OFFSETS(*this, target);
  if (AimsAtPoint(travelType)) return targetPosition + offsets.Along(object());
  return targetObject->position() + offsets.Along(*targetObject);
}

void Tarq_ProjectileTravel::TravelForward() {
  if (travelEnabled) Move();
}

void Tarq_ProjectileTravel::TravelToDestination() {
  if (!travelEnabled) return;
  destination = HomeIsGone() ? home : GetDestinationPosition();
  if (continuouslyTurnToDestination && HasArrived()) return Arrive();
  if (seekTarget) TurnToDestination();
  Move();
}

void Tarq_ProjectileTravel::TurnToDestination() {
  if (!enableTurnToDestination) return;
  object().LookAt(destination);
  enableTurnToDestination = continuouslyTurnToDestination;
}

void Tarq_ProjectileTravel::Move() {
  if (!meRigidbody) return;
  const AbilityPtr ability = meTarqProjectile ? meTarqProjectile->ability.lock() : nullptr;
  if (ability && ability->hitStopCurrentlyActive) {
    meRigidbody->SetVelocity(object().forward() * kSpeedInHitStop);
  } else if (engine::EqualIgnoringCase(travelPhysics, "VELOCITY")) {
    meRigidbody->SetVelocity(object().forward() * travelSpeed);
  } else if (engine::EqualIgnoringCase(travelPhysics, "FORCE")) {
    meRigidbody->AddForce(object().forward() * travelSpeed);
  }
}

void Tarq_ProjectileTravel::RecordHome() {
  if (!startingPositionObject) return;
  home = startingPositionObject->position() + OFFSETS(*this, startingPosition).Along(*startingPositionObject);
}

bool Tarq_ProjectileTravel::HasArrived() const {
  // A fast object could otherwise step back and forth across its destination for ever.
  const float halfStep = meRigidbody ? meRigidbody->velocity().Length() * Time::physicsStep() / 2 : 0;
  const float distance = Distance(object().position(), destination);
  return distance < kArrivalDistance || distance <= halfStep + engine::kTinyLength;
}

void Tarq_ProjectileTravel::Arrive() {
  Halt();
  object().SetPosition(destination);
  // A home that is gone also matches here, absent handles being equal, so that boomerang ends where it was last seen.
  if (boomerangEnabled && targetObject == startingPositionObject && meTarqProjectile) meTarqProjectile->Destroy();

  if (!live() || parentSet || !targetObject || travelType == TravelType::ToWorld) return;
  // A target that the object carries cannot also carry it.
  if (meTarqProjectile && meTarqProjectile->Carries(*targetObject)) return;
  parentSet = true;
  object().SetParent(targetObject);
}

void Tarq_ProjectileTravel::Halt() {
  if (meRigidbody) meRigidbody->SetVelocity({});
}

REGISTER_COMPONENT(Tarq_ProjectileTravel);

}  // namespace tarq
