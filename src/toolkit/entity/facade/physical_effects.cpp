// The facade: pushes, pulls and teleports.

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scalar.h"
#include "engine/core/text.h"
#include "engine/physics/physics_body.h"
#include "toolkit/effects/hover.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/object_to_destination.h"

namespace tarq {
namespace {

constexpr float kFrontalHitCosine = 0.3F;
constexpr float kLeastHeightToPushDown = 0.6F;  // metres

int RollPercent() { return engine::TruncateToInt(Random::Range(0.0F, 100.0F)); }

constexpr float kLongestMove = Tarq_Utilities::kLongestMove;

/// One that is not a finite number carries the entity nowhere, and a longer one than the longest would throw it out of
/// the world, where the physics no longer takes its colliders. An entity that an ability object carries keeps its place
/// on it: it only hangs from the carrier, so a shove would become its new place there for the rest of the ride.
void Shove(Tarq_IEntityBase& entity, Vector3 offset, float rightOffset, float duration, float delay = 0) {
  if (!IsFinite(offset) || !std::isfinite(rightOffset) || entity.surroundingObjectLinkedProjectile()) return;
  if (offset.Length() > kLongestMove) offset = offset.Normalized() * kLongestMove;
  rightOffset = engine::Clamp(rightOffset, -kLongestMove, kLongestMove);
  Tarq_Utilities::RunOnHost(entity.MoveSelfByOffset(offset, 0, rightOffset, duration, delay, true));
}

/// A hit from the front, or from nowhere in particular, counts as coming from straight ahead.
Vector3 DirectionOfHit(const SceneObject& body, Vector3 hitPoint) {
  const Vector3 towardsHit = (hitPoint - body.position()).Normalized();
  const bool frontal = hitPoint.IsZero() || towardsHit.IsZero() || Dot(towardsHit, body.forward()) > kFrontalHitCosine;
  return frontal ? body.forward() : towardsHit;
}

/// Absent also when the entity itself is gone.
ObjectHandle TeleportTarget(const Tarq_IEntityBase& entity, bool auxiliarySoftTarget) {
  if (!entity.transform()) return nullptr;
  return entity.target() || !auxiliarySoftTarget ? entity.target() : entity.softTarget();
}

/// A teleport is held as a shove is: `distance` along `direction`, which is one of length 1. Callers leave out a
/// distance that is not a finite number.
Vector3 TeleportOffset(Vector3 direction, float distance) {
  return direction * engine::Clamp(distance, -kLongestMove, kLongestMove);
}

/// A move or a hover under way goes on from there, rather than take the entity back in its next frame.
void PlaceAt(SceneObject& body, Vector3 position) {
  const Vector3 jump = position - body.position();
  body.SetPosition(position);
  const Handle<Tarq_ObjectToDestination> move = body.GetComponent<Tarq_ObjectToDestination>();
  if (move && move->enabled()) move->CarryAlong(jump);
  for (const Handle<Tarq_Hover>& hover : body.GetComponents<Tarq_Hover>()) hover->CarryAlong(jump.y);
}

void Teleport(SceneObject& body, Vector3 direction, float distance) {
  if (std::isfinite(distance)) PlaceAt(body, body.position() + TeleportOffset(direction, distance));
}

/// `axis` is one of the target's own.
void TeleportToTarget(Tarq_IEntityBase& entity, Vector3 axis, float distance, bool auxiliarySoftTarget) {
  const ObjectHandle target = TeleportTarget(entity, auxiliarySoftTarget);
  if (!target || !std::isfinite(distance)) return;
  PlaceAt(*entity.transform(), target->position() + TeleportOffset(target->ToWorldDirection(axis), distance));
  entity.TurnTo(target);
}

}  // namespace

void Tarq_IEntityBase::Push(float distance, Vector3 hitPoint, float duration, float liftDistance, float delay) {
  if (blockPushEffects()) return;
  HitStopMovement();
  if (!_entityTransform) return;
  if (liftDistance < 0 && Tarq_Utilities::EntityDistanceFromGround(_entityTransform) < kLeastHeightToPushDown) {
    liftDistance = 0;
  }
  Shove(*this, (DirectionOfHit(*_entityTransform, hitPoint) * -distance).WithY(liftDistance), 0, duration, delay);
}

void Tarq_IEntityBase::PushSide(float rightDistance, float duration, float liftDistance) {
  if (!blockPushEffects()) Shove(*this, Vector3::Up() * liftDistance, rightDistance, duration);
}

void Tarq_IEntityBase::PushRandomSide(float distance, float duration, float liftDistance) {
  if (!blockPushEffects()) PushSide(RollPercent() >= 50 ? distance : -distance, duration, liftDistance);
}

void Tarq_IEntityBase::PushOnAxis(float distance, float duration, const std::string& axis) {
  if (blockPushEffects()) return;
  Vector3 direction = Vector3::Forward();
  if (engine::EqualIgnoringCase(engine::Trim(axis), "X")) direction = Vector3::Right();
  if (engine::EqualIgnoringCase(engine::Trim(axis), "Y")) direction = Vector3::Up();
  Shove(*this, direction * distance, 0, duration);
}

void Tarq_IEntityBase::Lift(float distance, float duration) {
  if (!blockPushEffects()) Shove(*this, Vector3::Up() * distance, 0, duration);
}

void Tarq_IEntityBase::Pull(float distance, Vector3 hitPoint, float duration, float liftDistance) {
  if (!_entityTransform) return;
  // Unlike that of a push, this lift is per metre pulled.
  const Vector3 perMetre = (hitPoint - _entityTransform->position()).Normalized().WithY(liftDistance);
  Shove(*this, perMetre * distance, 0, duration);
}

void Tarq_IEntityBase::GravitateToOriginator(const EntityPtr& originator, float duration, float stopDistance,
                                             float forwardOffset, float rightOffset) {
  if (originator) GravitateToProjectile(originator->gameObject(), duration, stopDistance, forwardOffset, rightOffset);
}

void Tarq_IEntityBase::GravitateToProjectile(ObjectHandle projectile, float duration, float stopDistance,
                                             float forwardOffset, float rightOffset) {
  // An entity is where it would gravitate to itself already: the offsets name a place beside it that moves with it, and
  // would carry it off without end in the gravitation's time.
  if (projectile && _entityGameObj && projectile->IsWithin(*_entityGameObj)) return;
  Tarq_Utilities::RunOnHost(MoveSelfToObject(projectile, stopDistance, {}, forwardOffset, rightOffset, duration, 0));
}

void Tarq_IEntityBase::ExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                      float upwardsModifier) {
  if (!_entityRigidbody) return;
  _entityRigidbody->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier);
}

void Tarq_IEntityBase::TeleportForward(float distance) {
  if (_entityTransform) Teleport(*_entityTransform, _entityTransform->forward(), distance);
}

void Tarq_IEntityBase::TeleportSide(float distance) {
  if (_entityTransform) Teleport(*_entityTransform, _entityTransform->right(), distance);
}

void Tarq_IEntityBase::TeleportInfrontCurrentTarget(float distanceInfront, bool auxiliarySoftTarget) {
  TeleportToTarget(*this, Vector3::Forward(), distanceInfront, auxiliarySoftTarget);
}

void Tarq_IEntityBase::TeleportBehindCurrentTarget(float distanceBehind, bool auxiliarySoftTarget) {
  TeleportToTarget(*this, Vector3::Forward(), -distanceBehind, auxiliarySoftTarget);
}

void Tarq_IEntityBase::TeleportSideCurrentTarget(float rightDistance, bool auxiliarySoftTarget) {
  TeleportToTarget(*this, Vector3::Right(), rightDistance, auxiliarySoftTarget);
}

void Tarq_IEntityBase::TeleportRandomSideCurrentTarget(float distance, bool auxiliarySoftTarget) {
  const ObjectHandle chosen = TeleportTarget(*this, auxiliarySoftTarget);
  if (!chosen) return;
  const Vector3 toTarget = _entityTransform->ToLocalPoint(chosen->position());

  // Each side has a band of 25 rolls. A side that does not suit passes the roll on, 10 higher; when that does not
  // reach the next band, the entity stays where it is.
  int roll = RollPercent();
  const auto settlesOn = [&roll](int band, bool suits) {
    if (roll / 25 != band) return false;
    if (!suits) roll += 10;
    return suits;
  };
  if (settlesOn(0, toTarget.z <= 0)) return TeleportInfrontCurrentTarget(distance, auxiliarySoftTarget);
  if (settlesOn(1, toTarget.z >= 0)) return TeleportBehindCurrentTarget(distance, auxiliarySoftTarget);
  if (settlesOn(2, toTarget.x <= 0)) return TeleportSideCurrentTarget(distance, auxiliarySoftTarget);
  if (roll >= 75) TeleportSideCurrentTarget(toTarget.z < 0 ? distance : -distance, auxiliarySoftTarget);
}

}  // namespace tarq
