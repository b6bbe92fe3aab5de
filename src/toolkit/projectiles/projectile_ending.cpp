// The end of an ability object, with its splash.

#include "engine/physics/physics_body.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {

// Without a delay, but still through the routine, so a hit stop holds it back.
void Tarq_Projectile::Destroy() { StartRoutine(DestroyProjectile(0, nullptr)); }

void Tarq_Projectile::EndAfterDestroyDelay() {
  if (live()) StartRoutine(DestroyProjectile(heldAbility->destroyDelay, nullptr));
}

Routine Tarq_Projectile::DestroyProjectile(float delay, ObjectHandle objectHit) {
  const AbilityPtr source = ability.lock();
  if (!source || ending || !object().activeInHierarchy()) co_return;

  // The countdown stands still during a hit stop, and the loop after it makes even a delay of zero
  // wait for the hit stop to finish.
  for (Countdown left(delay); left.running(); left.CountUnless(source->hitStopCurrentlyActive)) co_await left.Step();
  while (source->hitStopCurrentlyActive) co_await WaitEndOfFrame();

  // Raised before the splash, so that an effect which tries to end this object again finds it
  // ending and returns at once.
  ending = true;
  SplashMe(objectHit);
  // Spawned while the object still has its place. Passing false keeps the spawned object out of
  // the record of things spawned by hits.
  if (source->spawnObjectOnDestroy) SpawnObject(object().position(), object().rotation(), false);
  DisableProjectile(objectHit);
}

// Ends the object at once, with no delay, splash or spawned object.
void Tarq_Projectile::SoftDestroy() {
  // One that was sent ahead may hang under an inactive parent, and would come back with it.
  if (ending || !object().activeSelf()) return;
  GetAllColliders();
  DisableProjectile(nullptr);
}

void Tarq_Projectile::DisableProjectile(ObjectHandle objectHit) {
  ending = true;
  // The flag falls on leaving, however that happens; left up, it would block each later attempt to
  // end this object when it is used again.
  const engine::ScopeExit ended([this] { ending = false; });
  CancelAllCalls();
  if (const AbilityPtr source = ability.lock()) {
    // A copy, so the originator stays valid during the call even if the member is reset.
    const EntityPtr firedBy = originator;
    source->DisableProjectile(object(), firedBy, objectHit);
  } else {
    // With no ability left to do it, carried entities are put down here before the object goes to
    // the pool.
    PutDownAll();
    Tarq_Utilities::PoolObject(object(), 0);
  }
}

void Tarq_Projectile::SplashMe(ObjectHandle objectToLeaveOut) {
  if (live() && heldAbility->useDestroySplashEffect) SplashEffects(objectToLeaveOut);
  // Asked again, because the splash effects may have ended the object.
  if (live() && heldAbility->destroySplashExplosion) Explode();
}

void Tarq_Projectile::SplashEffects(const ObjectHandle& objectToLeaveOut) {
  // While this is up, CorrectCollision waives the affectOnlyTarget rule, so the splash reaches
  // more than the target. The loop must not return early, or the flag would stay up.
  splashColliding = true;
  const EntityList inRange =
      Tarq_Utilities::GetAllTarqEntitiesInRange(object().position(), heldAbility->destroySplashRadius, false);
  // What was struck may be only a piece of its entity.
  const ObjectHandle struck =
      objectToLeaveOut ? Tarq_Utilities::GetStaticTarqEntity(objectToLeaveOut)->gameObject() : nullptr;
  for (const EntityPtr& entity : inRange) {
    const ObjectHandle obj = entity->gameObject();
    if (!live() || !obj || !entity->HasTarqStateManager() || obj == struck || SparesOriginator(obj)) continue;
    // The kind None passes if the ability counts at least one kind of contact; with all of them
    // off, the splash affects nobody.
    if (CorrectCollision(obj, CollisionType::None)) ApplyEffects(obj, {}, true);
  }
  splashColliding = false;
}

// Only pushes bodies and applies no effects. It does not ask CorrectCollision, so the sparing of
// the originator and the explosion's own tag limit are the rules that hold here.
void Tarq_Projectile::Explode() {
  const Tarq_Ability& settings = *heldAbility;
  const Vector3 centre = object().position();
  const float radius = settings.destroySplashExplosionRadius;
  for (const EntityPtr& entity : Tarq_Utilities::GetAllTarqEntitiesInRange(centre, radius, false)) {
    const ObjectHandle obj = entity->gameObject();
    if (!entity->HasTarqStateManager() || !entity->rigidBody() || SparesOriginator(obj)) continue;
    if (settings.destroySplashExplosionTagLimit && !HasAnyTag(obj, settings.destroySplashExplosionAffectTag)) continue;
    entity->rigidBody()->AddExplosionForce(settings.destroySplashExplosionPower, centre, radius,
                                           settings.destroySplashExplosionUplift);
  }
}

}  // namespace tarq
