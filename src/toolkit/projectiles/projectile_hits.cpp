// What follows a contact that counts: effects, then a bounce, sticking or the end, then the reactions.

#include <algorithm>
#include <unordered_map>

#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/projectiles/projectile_travel.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

namespace {

constexpr float kSecondsToLeaveLastTarget = 0.2F;
constexpr float kBoneSurfaceShare = 0.1F;  // of the entity's scale: how far from a bone an object sticks

void PlayImpactReactions(Tarq_Ability& ability, const EntityPtr& originator, const ObjectHandle& objectHit) {
  const TextList& globalTags = ability.globalImpactRequiredTag;
  const bool globalImpacts = globalTags.empty() || HasConvertedTag(originator, originator->gameObject(), globalTags) ||
                             HasConvertedTag(originator, objectHit, globalTags);
  const EntityPtr entityHit = Tarq_Utilities::GetStaticTarqEntity(objectHit);

  if (globalImpacts && ability.modifyGameSpeedOnImpact) {
    originator->ModifyGameSpeed(ability.modifyGameSpeedOnImpactSpeedFactor, ability.modifyGameSpeedOnImpactDuration,
                                ability.modifyGameSpeedOnImpactDelay);
  }
  if (ability.enableHitStopOnImpact) Tarq_Utilities::RunOnHost(ability.ActivateHitStop(originator, entityHit));
  if (globalImpacts && ability.shakeCameraOnImpact) {
    // A computer fighter shakes no camera of its own, but the player that it strikes feels the blow. A fighter is the
    // player or a computer fighter still while its controller is off, under a stun say.
    const EntityPtr shaken = Tarq_Controller::ActsForThePlayer(*originator)  ? originator
                             : entityHit->CanActivateAbilitiesFromTriggers() ? entityHit
                                                                             : nullptr;
    if (shaken) {
      Tarq_Utilities::RunOnHost(shaken->ShakeCamera(ability.shakeCameraOnImpactDuration,
                                                    ability.shakeCameraOnImpactAmount, ability.shakeCameraOnImpactSpeed,
                                                    ability.shakeCameraOnImpactDelay));
    }
  }

  if (!entityHit->HasTarqStateManager()) return;
  if (ability.shakeEntityOnImpact) {
    entityHit->ShakeEntity(ability.shakeEntityOnImpactShakeAmount, ability.shakeEntityOnImpactShakeDecay,
                           ability.shakeEntityOnImpactShakeDelay);
  }
  if (ability.switchColorOnImpact) {
    entityHit->SwitchEntitiesColor(ability.switchColorOnImpactColor, ability.switchColorOnImpactDuration,
                                   ability.switchColorOnImpactDelay, ability.switchColorOnImpactUseEmission);
  }
}

/// Absent for an object that a custom script moves.
Handle<Tarq_ProjectileTravel> SteerableTravel(const Tarq_Projectile& projectile) {
  const AbilityPtr ability = projectile.ability.lock();
  if (!ability || ability->travelType == TravelType::CustomScript) return nullptr;
  return projectile.object().GetComponent<Tarq_ProjectileTravel>();
}

/// The objects that a hit spawned, whichever ability's it was, until the end of a shot spawns one of them instead. Each
/// stands where the thing struck stood, and so inside whatever shot lingers there.
class SpawnedByHits {
 public:
  void Note(const SceneObject& spawned, bool byHit) {
    if (!byHit) {
      spawned_.erase(spawned.instanceId());
      return;
    }
    // Pools made afresh leave their old members behind.
    if (spawned_.size() >= sweepAt_) {
      std::erase_if(spawned_, [](const auto& entry) { return !entry.second; });
      sweepAt_ = std::max(kSmallestSweep, 2 * spawned_.size());
    }
    spawned_.emplace(spawned.instanceId(), spawned);
  }
  /// Whether `obj` or an object above it is one of them.
  bool Holds(ObjectHandle obj) const {
    for (; obj; obj = obj->parent()) {
      if (spawned_.contains(obj->instanceId())) return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kSmallestSweep = 64;

  std::unordered_map<engine::InstanceId, ObjectHandle> spawned_;
  std::size_t sweepAt_ = kSmallestSweep;
};

/// Whether `obj` or an object above it is one that the projectile's ability spawned.
bool SpawnedBy(const Tarq_Projectile& projectile, ObjectHandle obj) {
  const AbilityPtr ability = projectile.ability.lock();
  if (!ability) return false;
  for (; obj; obj = obj->parent()) {
    if (std::ranges::find(ability->spawnPool, obj) != ability->spawnPool.end()) return true;
  }
  return false;
}

/// What is spawned stands where the struck object stood, so an object that lingers there strikes it next; spawning
/// again for that would fill the place with copies without end. Two shots that linger side by side, of two abilities,
/// would do it with each other's spawns: a shot that goes on after its hit, lingering or waiting out a delay before its
/// end, spawns nothing for what any hit spawned. One that its hit has ended spawns once at most, and strikes such an
/// object as it strikes any other thing.
bool SpawnsForHitOn(const Tarq_Projectile& projectile, const ObjectHandle& objectHit, bool goesOn) {
  return !SpawnedBy(projectile, objectHit) && !(goesOn && World::Service<SpawnedByHits>().Holds(objectHit));
}

/// Whether the ability's tag rules let it hit `obj`, and the entity does not let abilities pass through it.
bool MayHit(const Tarq_Ability& ability, const EntityPtr& originator, const ObjectHandle& obj) {
  return PassesTagRules(ability, originator, obj) &&
         !IgnoresAbility(*Tarq_Utilities::GetStaticTarqEntity(obj), ability);
}

/// Whether `obj` belongs to the entity of `entityObject`: is that object, or one of its hit boxes say.
bool BelongsTo(const ObjectHandle& obj, const ObjectHandle& entityObject) {
  if (obj == entityObject) return true;
  // The entity of an object is the object itself, its parent or its root.
  if (!entityObject || (obj->parent() != entityObject && &obj->root() != entityObject.Get())) return false;
  return Tarq_Utilities::GetStaticTarqEntity(obj)->gameObject() == entityObject;
}

}  // namespace

void Tarq_Projectile::CollideHandler(ObjectHandle objectHit, Vector3 hitPoint, bool destroy, bool bounce) {
  if (!live()) return;
  // Both are still needed when the object has ended on the way.
  const AbilityPtr source = heldAbility;
  const EntityPtr attacker = originator;

  // An object that ends without a recorded hit resets its combo.
  if (source->comboHitRequired) source->SetComboLock(objectHit);
  ApplyEffects(objectHit, hitPoint, false);
  if (source->projectileAffectSurroundingObject) AffectCarriedEntities();

  if (live()) {
    if (bounce && CanBounce(objectHit)) {
      StartRoutine(BounceHandler(objectHit, hitPoint));
    } else if (source->attachToObjectOnImpact && objectHit && !object().parent() &&
               Tarq_Utilities::DiceRoll(source->attachToObjectProbabilityMinValue,
                                        source->attachToObjectProbabilityMaxValue)) {
      Attach(objectHit, hitPoint);
    } else if (destroy && !HasAnyTag(objectHit, source->destroyIgnoreTag)) {
      const bool atOnce = objectHit && IsNamedAsAbilityObject(*objectHit);
      StartRoutine(DestroyProjectile(atOnce ? 0 : source->destroyDelay, objectHit));
    }
  }

  if (objectHit && source->spawnObjectOnCollide && SpawnsForHitOn(*this, objectHit, live())) {
    SpawnObject(objectHit->position(), objectHit->rotation(), true);
  }
  if (objectHit) PlayImpactReactions(*source, attacker, objectHit);
  attacker->EnableOriginatorsAbilitiesAfterEvent(source->abilityID, AbilityEvent::Collision);
}

void Tarq_Projectile::ApplyEffects(const ObjectHandle& obj, Vector3 hitPoint, bool addedBySplash) {
  if (const AbilityPtr source = ability.lock()) {
    source->ApplyAbilityEffectsToObject(obj, originator, object(), hitPoint, addedBySplash, false,
                                        abilitySecondsPrepared);
  }
}

void Tarq_Projectile::SpawnObject(Vector3 position, Quaternion rotation, bool byHit) {
  const AbilityPtr source = ability.lock();
  if (!source) return;
  const ObjectHandle spawned =
      source->ActivateGraphicAtPosition(AbilityPositionGraphicType::SpawnObject, position, rotation);
  if (spawned) World::Service<SpawnedByHits>().Note(*spawned, byHit);
}

bool Tarq_Projectile::CanBounce(ObjectHandle objectHit) const {
  if (!live()) return false;
  const Tarq_Ability& settings = *heldAbility;
  return settings.bounceMode && bounceCounter < settings.bounceAmount && settings.abilityType != AbilityType::Melee &&
         (!settings.startBounceTagRequired || HasAnyTag(objectHit, settings.startBounceRequiredTags));
}

Routine Tarq_Projectile::BounceHandler(ObjectHandle objectHit, Vector3 hitPoint) {
  if (!live() || !heldAbility->bounceMode || bounceCounter > heldAbility->bounceAmount) co_return;

  // The first candidate is taken whatever the ability's rules say of it. One that the ability may not hit would be
  // flown through and then ridden on, so that bounce ends as one that finds nothing.
  const ObjectHandle newTarget = FindBounceTarget(objectHit);
  if (!newTarget || !MayHit(*heldAbility, originator, newTarget)) {
    bounceCounter = heldAbility->bounceAmount;
    ActivateCollision(objectHit, CollisionType::None, hitPoint);
    co_return;
  }
  UpdateMeTarget(newTarget, true, true, OFFSETS(*heldAbility, bouncePosition));
  ++bounceCounter;
  // The wait lets it leave the last target, but it may reach a near one within the wait, and gets no other enter
  // from it: so the new target counts as a target from now on.
  nextTarget = newTarget;
  const engine::ScopeExit replaced([this, newTarget] {
    if (nextTarget == newTarget) nextTarget = nullptr;
  });
  co_await WaitSeconds(kSecondsToLeaveLastTarget);
  targetObj = newTarget;
}

ObjectHandle Tarq_Projectile::FindBounceTarget(const ObjectHandle& objectHit) const {
  const Tarq_Ability& settings = *heldAbility;
  const auto isWanted = [&](const ObjectHandle& candidate) {
    switch (settings.bounceTarget) {
      case BounceTarget::NearestTag: return HasAnyTag(candidate, settings.bounceTag);
      case BounceTarget::NearestObject: return !IsActiveTerrain(candidate) && !FindProjectileObject(candidate);
      case BounceTarget::NearestTarqStateManager: return candidate->GetComponent<Tarq_StateManager>() != nullptr;
    }
    return false;
  };

  // A bounce leaves the entity struck, whichever of its colliders was struck.
  const ObjectHandle struck = objectHit ? Tarq_Utilities::GetStaticTarqEntity(objectHit)->gameObject() : nullptr;
  std::vector<Handle<Collider>> inRange = engine::Physics::OverlapSphere(object().position(), settings.bounceRange);
  if (settings.enableRandomBounce) Random::Shuffle(inRange);
  for (const Handle<Collider>& collider : inRange) {
    const ObjectHandle candidate = collider->object();
    if (candidate == objectHit || BelongsTo(candidate, struck) || IsNamedAsAbilityObject(*candidate) ||
        Carries(*candidate)) {
      continue;
    }
    if (!settings.bounceOnCaster && originator->OriginatorLinkedToGameObject(candidate)) continue;
    if (isWanted(candidate)) return collider->object();
  }
  return nullptr;
}

void Tarq_Projectile::UpdateMeTarget(ObjectHandle newTarget, bool continuouslyTurn, bool modifyOffset,
                                     const Offsets& offsets) {
  const Handle<Tarq_ProjectileTravel> travel = SteerableTravel(*this);
  if (!travel) return;
  if (modifyOffset) travel->SetTargetOffsets(offsets);
  travel->GoToTarget(newTarget, continuouslyTurn);
}

void Tarq_Projectile::ToggleProjectileTravel(bool enabled) {
  const Handle<Tarq_ProjectileTravel> travel = SteerableTravel(*this);
  if (!travel) return;
  if (enabled) {
    travel->EnableTravel();
  } else {
    travel->DisableTravel(true);
  }
}

void Tarq_Projectile::Attach(const ObjectHandle& objectHit, Vector3 hitPoint) {
  if (heldAbility->applyGravity) DisableGravity();
  ToggleProjectileTravel(false);
  // A contact without a hit point, such as a particle's, would stick the object at the height of the world's origin.
  if (hitPoint.IsZero()) hitPoint = object().position();

  ObjectHandle bone;
  if (heldAbility->attachToObjectNearestBone) {
    bone = Tarq_Utilities::GetClosestBoneFromPosition(Tarq_Utilities::GetStaticTarqEntity(objectHit), hitPoint);
  }
  if (bone) {
    const float depth = kBoneSurfaceShare * objectHit->localScale().x;
    object().SetPosition(MoveTowards(bone->position(), hitPoint, depth).WithY(hitPoint.y));
  }
  object().MoveBy(-object().forward() * heldAbility->attachToObjectStickOutFactor);
  object().SetParent(bone ? bone : objectHit);
}

}  // namespace tarq
