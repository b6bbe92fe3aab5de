/*
 * Runs an ability object from its firing to its end. Enabling takes a strong hold of the ability
 * and resets what the last use left behind, the frame and physics callbacks then keep contacts and
 * upkeep going, and disabling stops the timers and lets go of the ability. The ability and the
 * originator must be set before it is enabled, or it switches itself off again. Most steps in
 * between read both without a check.
 */
#include "toolkit/projectiles/projectile.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

namespace {

constexpr float kDrainPeriod = 1.0F;  // seconds

}  // namespace

void Tarq_Projectile::OnCreate() {
  // A copy of an object that a shot hangs on comes with a copy of the shot, which belongs to no pool: nothing would
  // ever end it, and its travel would fly it on for good.
  if (IsNamedAsAbilityObject(object()) && !GraphicPool::IsMade(object())) return object().Destroy();
  meRigidbody = object().GetComponent<PhysicsBody>();
}

void Tarq_Projectile::OnEnable() {
  heldAbility = ability.lock();
  if (!heldAbility || !originator) return SetEnabled(false);
  const Tarq_Ability& settings = *heldAbility;

  collidingEntities.clear();
  // When a key press has to arm the object, it starts out unable to collide.
  collisionEnabled = !settings.enableCollisionAfterKeyPress;
  bounceCounter = 0;
  lastRecordedOnStayCollision = 0;
  splashColliding = false;
  colliderAdded = false;
  abilitySecondsPrepared = settings.abilitySecondsPrepared;
  ComeToRest();

  GetAllColliders();
  // A collider that is still off here can be set up later by OnPhysicsStep.
  if (meCollider && meCollider->enabled()) ColliderSetup();

  if (settings.applyGravity) CallAfter("ApplyGravity", settings.applyGravityDelay, [this] { ApplyGravity(); });
  // The period is also the first delay, so an object that ends within a second pays nothing
  // through these two calls.
  CallRepeatedly("ReduceManaWhilstActive", kDrainPeriod, kDrainPeriod, [this] { ReduceManaWhilstActive(); });
  CallRepeatedly("ReduceAmmoWhilstActive", kDrainPeriod, kDrainPeriod, [this] { ReduceAmmoWhilstActive(); });
  // The two speed adjustments apply in turn, the global one to the result of the base one. A
  // duration of 0 starts no timer, so something else has to end the object.
  if (settings.duration > 0) {
    const float lifetime = Tarq_Utilities::ModifyTimeByPercentage(initiationBaseSpeedAdjustment, settings.duration);
    StartRoutine(
        DestroyProjectile(Tarq_Utilities::ModifyTimeByPercentage(initiationGlobalSpeedAdjustment, lifetime), nullptr));
  }
}

void Tarq_Projectile::OnFrame() {
  if (heldAbility->MeleeAttackInterrupted(originator)) EndAfterDestroyDelay();
  // Ending may already have disabled the component and cleared heldAbility, hence the check that
  // follows.
  if (!live()) return;

  const bool keepsTurning =
      heldAbility->abilityType == AbilityType::Melee && heldAbility->meleeKeepRotatingToSelectedTarget;
  if (keepsTurning && targetObj && originator->gameObject()) originator->TurnTo(targetObj);
  EnableCollisionTriggerHandler(originator);
  OnStayHandler();
}

void Tarq_Projectile::OnPhysicsStep() {
  // Its contacts report afresh after each step.
  for (CollidingEntity& listed : collidingEntities) {
    // Cleared in each step so that a mark can only come from a contact of the latest one.
    listed.touchedInStep = false;
    listed.partsInStep.clear();
  }
  steppedSincePass = true;
  // Waking it only once it sleeps would let it doze at the end of every rest of half a second.
  if (heldAbility->neverSleep && meRigidbody) meRigidbody->Wake();
  // Catches colliders that a timer or key press switched on after OnEnable; colliderAdded keeps
  // the setup to once a use.
  if (heldAbility->addAbilityCollider && !colliderAdded && meCollider && meCollider->enabled()) ColliderSetup();
}

void Tarq_Projectile::OnDisable() {
  CancelAllCalls();
  StopAllRoutines();
  StopColliderWaits();

  // It went down with what it was riding on. Its ability may be waiting for its end, to cool down or to toggle off.
  if (enabled() && !ending && !World::Current().closing()) {
    object().SetActive(false);
    DisableProjectile(nullptr);
  }
  // Released last, after the ending steps above have had their chance to use it.
  heldAbility = nullptr;
}

void Tarq_Projectile::ForgetLastUse() {
  // Goes first, so that OnDisable still finds the originator and target in place.
  SetEnabled(false);
  StopColliderWaits();
  originator = nullptr;
  targetObj = nullptr;
}

void Tarq_Projectile::StopColliderWaits() {
  colliderTimer.Stop();
  colliderKeyWait.Stop();
}

void Tarq_Projectile::ComeToRest() {
  if (!meRigidbody) return;
  meRigidbody->SetVelocity({});
  meRigidbody->SetAngularVelocity({});
  meRigidbody->useGravity = false;
}

void Tarq_Projectile::ApplyGravity() {
  if (!meRigidbody) return;
  meRigidbody->useGravity = true;
  // A sleeping body would not begin to fall just because the flag changed.
  meRigidbody->Wake();
}

void Tarq_Projectile::DisableGravity() {
  // Without this, a delayed ApplyGravity still pending would turn gravity back on.
  CancelCalls("ApplyGravity");
  if (meRigidbody) meRigidbody->useGravity = false;
}

void Tarq_Projectile::ReduceManaWhilstActive() {
  // This copy keeps the ability alive for the whole method, even if a call below disables the
  // component and clears heldAbility.
  const AbilityPtr source = heldAbility;
  if (!source || !source->reduceManaWhenActive) return;

  originator->AdjustMana(-source->manaCost);
  // Tested after paying: with 10 mana and a cost of 5, the first charge leaves 5 and the second
  // leaves 0, which ends the object.
  bool runDry = originator->manaValue() <= 0;
  if (source->statCost > 0) {
    const TarqIntegrationType holder = source->statCostIntegrationType;
    originator->AdjustStatValue(source->statCostName, -source->statCost, holder, BVStatType::Attribute);
    runDry = runDry || originator->GetStatValue(source->statCostName, holder, BVStatType::Attribute) <= 0;
  }
  if (runDry) EndAfterDestroyDelay();
}

void Tarq_Projectile::ReduceAmmoWhilstActive() {
  const AbilityPtr source = heldAbility;
  if (!source || !source->reduceAmmoWhilstActive || !source->UseAmmo) return;

  // Only one store pays, the equipped weapon or the ability itself, and spending its last round
  // ends the object at that same charge.
  if (source->useEquippedWeaponAmmo) {
    originator->AdjustEquippedWeaponAmmo(-1, false);
    if (!originator->EquippedWeaponHasAmmo()) EndAfterDestroyDelay();
  } else {
    source->AdjustAmmo(-1, originator, false);
    if (source->GetAmmoCount() <= 0) EndAfterDestroyDelay();
  }
}

bool Tarq_Projectile::HasAnyTag(const ObjectHandle& obj, const TextList& tags) const {
  return HasConvertedTag(originator, obj, tags);
}

bool Tarq_Projectile::SparesOriginator(const ObjectHandle& obj) const {
  // Reads heldAbility unchecked, so it may be called only while the object is in use.
  return !heldAbility->affectOriginObject && originator->OriginatorLinkedToGameObject(obj);
}

REGISTER_COMPONENT(Tarq_Projectile);

}  // namespace tarq
