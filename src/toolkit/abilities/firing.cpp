// Firing the objects of a projectile or melee ability.

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/projectiles/projectile_travel.h"
#include "toolkit/state/restorations.h"

namespace tarq {

namespace {

// Added to the strike's duration, so that the weapon trail outlasts it.
constexpr float kTrailAfterStrike = 0.4F;  // seconds
/// Seconds in which the collider key is not read, since it may be the key that fired the object.
constexpr float kColliderKeyPause = 0.3F;
// Between the key press and the colliders coming on.
constexpr float kColliderKeyDelay = 0.1F;  // seconds

// Objects listed in preActivatedProjectiles are active as well, but do not count as fired.
bool IsInFlight(const AbilityState& state, const ObjectHandle& obj) {
  const ObjectList& sentAhead = state.preActivatedProjectiles;
  return IsActive(obj) && std::find(sentAhead.begin(), sentAhead.end(), obj) == sentAhead.end();
}

ObjectHandle FirstOf(const ObjectList& objects) { return objects.empty() ? nullptr : objects.front(); }

void SetDestination(Tarq_Ability& ability, const EntityPtr& originator, Tarq_ProjectileTravel& travel) {
  // Both are cleared first, because the object comes from a pool and may still hold the
  // destination of an earlier flight. Travel types without a case below keep them empty.
  travel.targetObject = nullptr;
  travel.targetPosition = {};
  switch (ability.activeTravelType()) {
    case TravelType::SelectedTarget: travel.targetObject = ability.target; break;
    case TravelType::Self: travel.targetObject = originator->gameObject(); break;
    case TravelType::NearestTag: travel.targetObject = FirstOf(ability.tagTargets); break;
    case TravelType::ToWorld:
      travel.targetObject = ability.worldTarget;
      travel.targetPosition = ability.worldTargetPosition;
      break;
    case TravelType::Crosshair: travel.targetPosition = ability.rayCastTargetPosition; break;
    case TravelType::MouseTarget: travel.targetPosition = ability.GetMousePosition(originator); break;
    case TravelType::Mouse2D:
      travel.targetPosition = ability.GetMousePosition(originator);
      // Keeps the object's own depth, so that it moves in its plane wherever the pointer's
      // position lies.
      travel.targetPosition.z = travel.object().position().z;
      break;
    default: break;
  }
}

}  // namespace

// Fires the object of the main starting position at once, then those of the additional positions
// one after another, each after its own wait.
Routine Tarq_Ability::InitiateProjectile(EntityPtr originator) {
  objectsFired = 0;
  if (!originator->gameObject()) co_return;
  // Without a point recorded at activation, the crosshair is read once here, and SetDestination
  // hands that point to the objects as they are created.
  if (activeTravelType() == TravelType::Crosshair && !crossHairRecordTargetOnActivation) {
    rayCastTargetPosition = GetCrosshairRayCastPosition(originator);
  }
  const bool graphicWithStrike = abilityType == AbilityType::Melee && initiatingAestheticActivateWithAbility;

  Tarq_Utilities::RunOnHost(CreateProjectile(
      originator, GetStartingPositionObject(originator, AbilityStartPositionType::StartPosition, nullptr),
      initiatingUseWeaponTrail, initiatingWeaponTrailGraphicIteration,
      CalculateProjectileStartPosition(originator, nullptr), OFFSETS(*this, startingPosition), startingRotation));
  if (graphicWithStrike) ActivateGraphic(originator, AbilityGraphicType::Initiating, false, 0);

  for (int i = 0; i < std::ssize(additionalStartingPositions); ++i) {
    // A copy, since the routine is suspended below and a reference into the list would dangle if
    // the list changed meanwhile.
    const AdditionalStartingPosition start = additionalStartingPositions[i];
    // The waits run in sequence, so each delay counts from the end of the one before: two delays
    // of 0.5 s, with no speed adjustment, fire at about 0.5 s and 1 s.
    Routine delay = WaitForAdditionalStart(originator, start);
    co_await delay;
    // Destinations are taken from the front of the list, so a new order lets each additional
    // object seek another target.
    if (activeTravelType() == TravelType::NearestTag && travelNearestTagRandomiseSearch) RandomiseTagTargets();
    // Checked after the wait, during which the ability may have been cut short. The remaining
    // positions are dropped; objects already fired are not touched here.
    if (IsCutShort(originator)) co_return;

    Tarq_Utilities::RunOnHost(CreateProjectile(
        originator, GetStartingPositionObject(originator, AbilityStartPositionType::AdditionalStartPosition, &start),
        start.useWeaponTrail, start.weaponTrailGraphicIteration, CalculateProjectileStartPosition(originator, &start),
        OFFSETS(start, startingPosition), start.startingRotation));
    if (graphicWithStrike && start.repeatInitiatingGraphic) {
      ActivateGraphic(originator, AbilityGraphicType::InitiatingAdditionalStartingPosition, false, i);
    }
  }
}

// A start with any other delay type does not wait at all.
Routine Tarq_Ability::WaitForAdditionalStart(EntityPtr originator, AdditionalStartingPosition start) {
  if (start.startingDelayType == AbilityInitiationDelayType::AtAnimationPercentage) {
    Routine progress = WaitForInitiatingProgress(originator, start.startingDelayInitiatingAnimationPercentage);
    co_await progress;
  } else if (start.startingDelayType == AbilityInitiationDelayType::AfterDelay) {
    Countdown left(ModifyTimeByInitiatingAdjustments(originator, start.startingDelay));
    // A delay of 0.5 s is waited as steps of 0.2, 0.2 and 0.1 s. A step that ends during a hit
    // stop is not counted and so is waited again, and an interruption is noticed at the end of the
    // current step.
    for (; left.running() && !abilityActivationInterrupted; left.CountUnless(hitStopCurrentlyActive)) {
      co_await left.Step();
    }
  }
}

// Takes an object from GetAbilityObject, sets it up completely and only then switches it on, so
// that its scripts start with the values of this firing.
Routine Tarq_Ability::CreateProjectile(EntityPtr originator, ObjectHandle startingPositionObject,
                                       bool activateWeaponTrail, int weaponTrailGraphicIteration, Vector3 position,
                                       Offsets offsets, Vector3 eulerRotation) {
  // Without a starting position object nothing is fired, and objectsFired does not count it.
  const ObjectHandle obj = startingPositionObject ? GetAbilityObject(originator, position, false) : nullptr;
  if (!obj) co_return;
  ++objectsFired;
  const bool melee = abilityType == AbilityType::Melee;
  if (melee && !abilityActivationInterrupted) originator->AddToActiveMeleeAbilities(shared_from_this(), obj);

  const Handle<Tarq_Projectile> projectile = obj->GetComponent<Tarq_Projectile>();
  projectile->colliderKeyWait = Tarq_Utilities::RunOnHost(ActivateAbilityColliders(originator, obj));
  // With setEulerRotation the angles are added axis by axis to the start's local angles, so the
  // rotation of the start's parents plays no part: 90 and 30 degrees about y give 120. Otherwise
  // the extra rotation is applied in the start's own axes, on top of its world rotation.
  obj->SetRotation(setEulerRotation
                       ? Quaternion::FromEuler(startingPositionObject->localRotation().ToEuler() + eulerRotation)
                       : startingPositionObject->rotation() * Quaternion::FromEuler(eulerRotation));
  // A strike moves with its starting position. A projectile is left free, unless it is meant to
  // stay with its caster and does not travel itself.
  if (melee || (travelWithCaster && travelType == TravelType::NoTravel)) obj->SetParent(startingPositionObject);
  if (abilityToggle != AbilityToggle::Off) ToggleOn(originator, obj);
  ActivateTravelScript(obj, originator, startingPositionObject, offsets);
  ActivateProjectileScript(obj, originator);
  obj->SetActive(true);

  // Held by something inactive it would never run, and so never end.
  if (!obj->activeInHierarchy()) {
    obj->SetActive(false);
    projectile->DisableProjectile(nullptr);
    co_return;
  }

  if (melee && activateWeaponTrail) {
    const float speed = GetAbilityInitiatingBaseSpeedAdjustment(originator);
    originator->ActivateEquippedWeaponTrail(Tarq_Utilities::ModifyTimeByPercentage(speed, duration + kTrailAfterStrike),
                                            0, weaponTrailGraphicIteration, shared_from_this());
  }
  // Counted after the new object was switched on, so it is included: with a maximum of 3, the
  // fourth object makes the count 4 and the oldest gives way.
  if (limitActiveAtOnce && GetActiveCount(originator) > maxActiveAtOnce) DestroyLongestActive(originator);
}

// Switches the colliders off and then on again at once, after a time, on a key press, or on
// whichever of the last two comes first.
Routine Tarq_Ability::ActivateAbilityColliders(EntityPtr originator, ObjectHandle abilityObj) {
  if (!addAbilityCollider) co_return;
  SwitchColliders(abilityObj, false);
  if (!colliderTimeDelay && !colliderKeyPressDelay) SwitchColliders(abilityObj, true);

  const Handle<Tarq_Projectile> projectile = abilityObj->GetComponent<Tarq_Projectile>();
  if (colliderTimeDelay) {
    // Kept on the projectile so that a key press can stop it below.
    projectile->colliderTimer =
        Tarq_Utilities::RunOnHost(ToggleObjectColliders(abilityObj, true, colliderDelayTime, true));
  }
  // The keyboard is the player's: a fighter that may not read triggers, at the firing or once handed over to computer
  // control, has no key to give, so it waits for the timer alone, or for nothing.
  const auto keyless = [&originator] { return !originator->CanActivateAbilitiesFromTriggers(); };
  const auto leftToTheTimer = [&] { return keyless() && colliderTimeDelay; };
  if (!colliderKeyPressDelay || leftToTheTimer()) co_return;

  // This one collider stands for them all. Inactive objects are searched too, because the ability
  // object is not switched on until later in CreateProjectile.
  const Handle<Collider> watched = abilityObj->GetComponentBelow<Collider>(engine::Include::Inactive);
  co_await WaitSeconds(kColliderKeyPause);
  // Also ends when the timer has switched the collider on, or when the collider is gone.
  while (watched && !watched->enabled()) {
    if (leftToTheTimer()) co_return;
    // A keyless fighter that gets this far has no timer, so its colliders come on without a press.
    // Asked again each frame, since control may change during the wait.
    if (keyless() ||
        ButtonPressed(originator, AbilityButtonPressState::ColliderDelayTrigger, AbillityButtonPressType::Press)) {
      // The key overrides the timer: with a delay of 2 s and a press at 0.5 s, the colliders come
      // on at about 0.6 s and the old timer does not fire later.
      projectile->colliderTimer.Stop();
      projectile->colliderTimer =
          Tarq_Utilities::RunOnHost(ToggleObjectColliders(abilityObj, true, kColliderKeyDelay, true));
      co_return;
    }
    co_await WaitNextFrame();
  }
}

// The colliders are looked up after the delay, so those present at that moment are switched. A
// delay of zero or less acts at once.
Routine Tarq_Ability::ToggleObjectColliders(ObjectHandle obj, bool enabled, float delay, bool setAsTrigger) {
  if (delay > 0) co_await WaitSeconds(delay);
  for (const Handle<Collider>& collider : CollidersBelow(obj)) {
    // Before enabling, so that a collider does not come on solid and push what it touches.
    if (setAsTrigger) collider->SetTrigger(true);
    collider->SetEnabled(enabled);
  }
}

// Writes the ability's travel settings into the object's travel component, afresh for each firing
// because the object is reused. An object without that component is left as it is.
void Tarq_Ability::ActivateTravelScript(ObjectHandle abilityObj, const EntityPtr& originator,
                                        ObjectHandle startingPositionObject, const Offsets& offsets) {
  const Handle<Tarq_ProjectileTravel> travel = abilityObj->GetComponent<Tarq_ProjectileTravel>();
  if (!travel) return;

  travel->travelType = activeTravelType();
  travel->travelSpeed = travelSpeed;
  // Passed on as text; whatever is not Velocity becomes Force.
  travel->travelPhysics = travelPhysics == TravelPhysics::Velocity ? "Velocity" : "Force";
  travel->travelDelay = travelDelay;
  travel->applyTravelDuration = applyTravelDuration;
  travel->travelDurationOriginatorTagsRequired =
      Tarq_Utilities::ConvertTags(originator, travelDurationOriginatorTagsRequired);
  travel->travelDurationTime = travelDurationTime;
  travel->travelDurationStopSuddenly = travelDurationStopSuddenly;
  travel->boomerangMode = boomerangMode;
  travel->boomerangDelay = boomerangDelay;
  travel->continuouslyTurnToDestination = continuouslyTurnToDestination;
  travel->seekTargetDelay = seekTargetDelay;

  travel->originator = originator->gameObject();
  travel->startingPositionObject = startingPositionObject;
  travel->startingPositionOffset = offsets.world;
  travel->startingPositionForwardOffset = offsets.forward;
  travel->startingPositionRightOffset = offsets.right;
  travel->SetTargetOffsets(OFFSETS(*this, selectedTarget));
  // Added to the offset that the line above has set, so it has to come second.
  travel->targetOffset += GetMissChancePositionOffset(originator);
  SetDestination(*this, originator, *travel);
  // Last, once the destination and all settings are in place.
  travel->SetEnabled(true);
}

void Tarq_Ability::ActivateProjectileScript(ObjectHandle abilityObj, const EntityPtr& originator) {
  Tarq_Projectile& projectile = abilityObj->GetOrAddComponent<Tarq_Projectile>();
  // A weak reference: a fired object does not keep its ability alive.
  projectile.ability = weak_from_this();
  projectile.originator = originator;
  projectile.timeActivated = Time::now();
  projectile.restorationsAtFiring = Restorations::OfWorld().count;
  if (travelType == TravelType::Self) {
    projectile.targetObj = originator->gameObject();
  } else {
    // The first tag target takes precedence over the selected target, which is used when no tag
    // target was found.
    projectile.targetObj = tagTargets.empty() ? target : tagTargets.front();
  }

  const bool melee = abilityType == AbilityType::Melee;
  // These are percentages. Only a strike takes on the speed of its initiation; a projectile gets a
  // plain 100.
  projectile.initiationBaseSpeedAdjustment = melee ? GetAbilityInitiatingBaseSpeedAdjustment(originator) : 100;
  projectile.initiationGlobalSpeedAdjustment = melee ? abilityCurrentInitiationSpeedAdjustment : 100;
  projectile.SetEnabled(true);
}

// Counts the whole pool, whoever fired the objects; the originator is not looked at.
int Tarq_Ability::GetActiveCount(const EntityPtr& /*originator*/) const {
  return static_cast<int>(std::count_if(abilityPool.begin(), abilityPool.end(),
                                        [this](const ObjectHandle& obj) { return IsInFlight(*this, obj); }));
}

// Finds the object with the earliest activation time among those that this originator has in
// flight, or null if there are none. Of two fired at the same moment, the one that comes first in
// the pool is chosen.
ObjectHandle Tarq_Ability::GetLongestActive(const EntityPtr& originator) const {
  Handle<Tarq_Projectile> oldest;
  for (const ObjectHandle& obj : abilityPool) {
    if (!IsInFlight(*this, obj)) continue;
    const Handle<Tarq_Projectile> projectile = obj->GetComponent<Tarq_Projectile>();
    if (projectile->originator != originator) continue;
    if (!oldest || projectile->timeActivated < oldest->timeActivated) oldest = projectile;
  }
  return oldest ? &oldest->object() : nullptr;
}

void Tarq_Ability::DestroyLongestActive(const EntityPtr& originator) { DestroyAbility(GetLongestActive(originator)); }

}  // namespace tarq
