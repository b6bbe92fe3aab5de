/*
 * Turns an effect's use into the arguments of a movement call on the entity. The actions choose a
 * centre or an attractor from the hit point, the originator or the projectile, and read both
 * property texts as numbers. A zero hit point counts as none given, and an originator whose object
 * is gone yields null, so they fall back on another source or, where nothing is left, return
 * without moving the entity.
 */
#include "toolkit/effects/physical_actions.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq::actions {
namespace {

constexpr float kDistanceAhead = 2;            // metres before a body, for a hit that gave no usable point
constexpr float kGapToOriginator = 0.5F;       // metres beyond its collider
constexpr float kStopDistanceWithoutSize = 3;  // metres

ObjectHandle OriginatorObject(const EffectUse& use) { return use.originator ? use.originator->gameObject() : nullptr; }

Vector3 AheadOf(const SceneObject& object) { return object.position() + object.forward() * kDistanceAhead; }

// A null object gives false, so a true result also proves that the object may be dereferenced, on
// which ExplosiveForce relies.
bool HitPointIsAt(const EffectUse& use, const ObjectHandle& object) {
  return object && Approximately(use.hitPoint, object->position());
}

}  // namespace

void Push(const EffectUse& use) {
  const ObjectHandle originator = OriginatorObject(use);
  // A melee push comes from the originator even when there is a hit point; other types use it only
  // for want of one. With the originator gone, the hit point is passed on as it is, even if zero.
  const bool fromOriginator = originator && (use.hitPoint.IsZero() || use.abilityType == AbilityType::Melee);
  use.entity.Push(use.potency, fromOriginator ? originator->position() : use.hitPoint, use.property.Float(),
                  use.altProperty.Float(), 0);
}

void Pull(const EffectUse& use) {
  const ObjectHandle originator = OriginatorObject(use);
  const bool toOriginator = use.hitPoint.IsZero() || HitPointIsAt(use, originator);
  // Only a zero hit point gets here without an originator, since HitPointIsAt is false for null;
  // there is then nothing to pull towards.
  if (toOriginator && !originator) return;
  use.entity.Pull(use.potency, toOriginator ? AheadOf(*originator) : use.hitPoint, use.property.Float(),
                  use.altProperty.Float());
}

void ExplosiveForce(const EffectUse& use) {
  const ObjectHandle originator = OriginatorObject(use);
  Vector3 center = HitPointIsAt(use, originator) ? AheadOf(*originator) : use.hitPoint;
  // A zero point that was not replaced above falls back on the target: one at (5, 0, 0) that faces
  // along x gives (7, 0, 0).
  if (center.IsZero()) center = AheadOf(*use.target->gameObject());
  use.entity.ExplosionForce(use.potency, center, use.property.Float(), use.altProperty.Float());
}

void GravitateToOriginator(const EffectUse& use) {
  const ObjectHandle originator = OriginatorObject(use);
  if (!originator) return;
  const Handle<Collider> collider = originator->GetComponentBelow<Collider>();
  // The length of the extents serves as one radius for all directions: extents of (1, 2, 2) give
  // 3, so the stop distance is 3.5.
  const float stopDistance =
      collider ? collider->bounds().extents.Length() + kGapToOriginator : kStopDistanceWithoutSize;
  use.entity.GravitateToOriginator(use.originator, use.potency, stopDistance, use.property.Float(),
                                   use.altProperty.Float());
}

void GravitateToProjectile(const EffectUse& use) {
  const ObjectHandle attractor = use.projectile ? use.projectile : OriginatorObject(use);
  if (!attractor) return;
  const float spread = use.property.Float();
  float stopDistance = use.altProperty.Float();
  // A text of 0 asks for the attractor's own size. Without a renderer the distance stays 0, and
  // the sideways offset with it.
  if (stopDistance == 0) {
    if (const auto renderer = attractor->GetComponentBelow<Renderer>()) {
      stopDistance = renderer->bounds().extents.Length();
    }
  }
  // These come after the stop distance is settled, because it also bounds the sideways offset: a
  // spread of 1 and a distance of 2 give offsets within 1 forward or back and 2 to either side.
  const float forwardOffset = Random::Range(-spread, spread);
  const float rightOffset = Random::Range(-stopDistance, stopDistance);
  // The object flies on another shot now, or has ended and its pool may fire it again at any time: the entity goes to
  // where this one was, and does not follow the object.
  if (use.placeOfShot || !attractor->activeInHierarchy()) {
    const Vector3 place = use.placeOfShot ? *use.placeOfShot : attractor->position();
    Tarq_Utilities::RunOnHost(use.entity.MoveSelfToPosition(place, {}, forwardOffset, rightOffset, use.potency, 0));
    return;
  }
  use.entity.GravitateToProjectile(attractor, use.potency, stopDistance, forwardOffset, rightOffset);
}

}  // namespace tarq::actions
