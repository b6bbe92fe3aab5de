// Which contacts of an ability object count, and which of them end it.

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/effects/graphic_mark.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

namespace {

struct Outcome {
  bool destroy;
  bool bounce;
};

/// Whether `obj` is part of the entity of `entityObject`, and not an ability object that rides on it, a strike say.
bool IsOwnPart(const ObjectHandle& obj, const ObjectHandle& entityObject) {
  return obj == entityObject || !Tarq_Projectile::FindProjectileObject(obj);
}

/// The entity of which `target` is a part, a hit box picked by a click say, or else `target` itself.
ObjectHandle WholeOf(const ObjectHandle& target) {
  const ObjectHandle entityObject = RegisteredEntityObject(target);
  return IsOwnPart(target, entityObject) ? entityObject : target;
}

/// Whether `obj` is `target` or, with it, one of the same entity's own parts: a hit box say.
bool IsPartOf(const ObjectHandle& obj, const ObjectHandle& target) {
  if (obj == target) return true;
  const ObjectHandle whole = WholeOf(target);
  if (!whole) return false;
  if (obj == whole) return true;
  // The entity of an object is the object itself, its parent or its root.
  if (obj->parent() != whole && &obj->root() != whole.Get()) return false;
  const ObjectHandle entityObject = Tarq_Utilities::GetStaticTarqEntity(obj)->gameObject();
  return entityObject == whole && IsOwnPart(obj, entityObject);
}

bool Lists(const ObjectList& list, const ObjectHandle& obj) { return std::ranges::find(list, obj) != list.end(); }

/// Nothing when the contact is no hit at all.
std::optional<Outcome> OutcomeOf(ImpactDestroy rule, const ObjectHandle& obj, const ObjectHandle& target,
                                 const ObjectHandle& nextTarget) {
  const bool abilityObject = Tarq_Projectile::FindProjectileObject(obj) != nullptr;
  switch (rule) {
    case ImpactDestroy::DestroyOnAll: return Outcome{true, true};
    case ImpactDestroy::DestroyOnTarqProjectiles: return Outcome{abilityObject, false};
    case ImpactDestroy::DestroyOnTarqStateManagers: return Outcome{HasStateComponent(obj), true};
    case ImpactDestroy::DestroyOnAllTarq: return Outcome{abilityObject || HasStateComponent(obj), true};
    case ImpactDestroy::DestroyOnAllNotTarq: return Outcome{!abilityObject && !HasStateComponent(obj), true};
    case ImpactDestroy::DestroyOnTargetOnly: return Outcome{IsPartOf(obj, target) || IsPartOf(obj, nextTarget), true};
    case ImpactDestroy::DestroyOnTerrainOnly: return Outcome{IsActiveTerrain(obj), true};
    case ImpactDestroy::DestroyOnAllNotTarqProjectile: return Outcome{!abilityObject, false};
    case ImpactDestroy::DontDestroy:
      if (!abilityObject) return Outcome{false, true};
      break;
  }
  return std::nullopt;
}

bool CountsContactsOfKind(const AbilityContactSettings& settings, CollisionType type) {
  switch (type) {
    case CollisionType::OnEnter: return settings.onEnter;
    case CollisionType::OnStay: return settings.onStay;
    case CollisionType::OnExit: return settings.onExit;
    case CollisionType::Particle: return settings.particleCollision;
    case CollisionType::None:
      return settings.onEnter || settings.onStay || settings.onExit || settings.particleCollision;
  }
  return false;
}

/// Whether the setting makes a contact count, whatever the other ability object's says.
bool ForcesContact(AbilityCollisionIgnores setting, bool sameOriginator) {
  return setting == AbilityCollisionIgnores::AlwaysCollideAll ||
         setting == (sameOriginator ? AbilityCollisionIgnores::AlwaysCollideSelfAbilities
                                    : AbilityCollisionIgnores::AlwaysCollideForeignAbilities);
}

bool AcceptsContact(AbilityCollisionIgnores setting, bool sameOriginator) {
  return ForcesContact(setting, sameOriginator) ||
         setting == (sameOriginator ? AbilityCollisionIgnores::IgnoreForeignAbilities
                                    : AbilityCollisionIgnores::IgnoreSelfAbilities);
}

auto FindListed(std::vector<CollidingEntity>& list, const ObjectHandle& entityObject, const EntityPtr& rider) {
  return std::find_if(list.begin(), list.end(), [&](const CollidingEntity& listed) {
    return listed.rider == rider && listed.entity->gameObject() == entityObject;
  });
}

Vector3 HitPointOf(const engine::Contact& contact, const SceneObject& abilityObject) {
  return contact.isTrigger ? abilityObject.position() : contact.firstPoint();
}

/// Where a lasting touch, or one that ends unheard, meets the entity: at the rider that touches it, or at the ability
/// object itself.
Vector3 PlaceOfTouch(const CollidingEntity& listed, const SceneObject& abilityObject) {
  const ObjectHandle riderObject = listed.rider ? listed.rider->gameObject() : nullptr;
  return riderObject ? riderObject->position() : abilityObject.position();
}

// A rider without a body of its own belongs to the carrier's body, so the carrier hears the contacts of the rider's
// colliders as its own; the rider's state component hands those of its object on already.
bool HandedOnByARider(const Tarq_Projectile& carrier, const engine::Contact& contact) {
  const SceneObject& colliderObject = contact.collider.object();
  if (!carrier.Carries(colliderObject)) return false;
  const auto state = colliderObject.GetComponent<Tarq_StateManager>();
  return state && state->ForwardsContacts();
}

}  // namespace

// An entity with several colliders, a fighter with hit boxes say, meets it once: from the first of its own colliders
// that touches it to the last that leaves it. An ability object riding on the entity meets it apart from that, and
// so does each entity that this one carries: a rider's touch is not the carrier's.
void Tarq_Projectile::OnContactEnter(const engine::Contact& contact) {
  if (!HandedOnByARider(*this, contact)) {
    CountContact(PartnerOf(contact), CollisionType::OnEnter, HitPointOf(contact, object()), nullptr);
  }
}

void Tarq_Projectile::OnContactStay(const engine::Contact& contact) {
  if (!HandedOnByARider(*this, contact)) CountContact(PartnerOf(contact), CollisionType::OnStay, {}, nullptr);
}

void Tarq_Projectile::OnContactExit(const engine::Contact& contact) {
  if (!HandedOnByARider(*this, contact)) {
    CountContact(PartnerOf(contact), CollisionType::OnExit, HitPointOf(contact, object()), nullptr);
  }
}

void Tarq_Projectile::OnParticleHit(SceneObject& other) { ActivateCollision(other, CollisionType::Particle, {}); }

void Tarq_Projectile::CountContact(ObjectHandle obj, CollisionType type, Vector3 hitPoint, const EntityPtr& rider) {
  switch (type) {
    case CollisionType::OnEnter:
      if (AddCollidingEntity(obj, rider)) {
        // Asked before the hit, which may end this object; an ability that counts only exits needs it as well.
        const bool meetsRules = CorrectCollision(obj, CollisionType::None);
        ActivateCollision(obj, type, hitPoint);
        if (meetsRules) NoteStruck(obj, rider);
      }
      break;
    // A lasting contact counts in the on-stay pass, at the ability's interval.
    case CollisionType::OnStay:
      if (!collidingEntities.empty() && IsActive(obj)) {
        NoteTouching(obj, Tarq_Utilities::GetStaticTarqEntity(obj)->gameObject(), rider);
      }
      break;
    case CollisionType::OnExit: {
      ObjectHandle struck;
      if (!RemoveCollidingEntity(obj, rider, struck)) break;
      // The part that leaves last may be one that the rules pass by, while another of the entity met them.
      const bool passedBy = struck && struck != obj && IsActive(struck) && !CorrectCollision(obj, CollisionType::None);
      ActivateCollision(passedBy ? struck : obj, type, hitPoint);
      break;
    }
    case CollisionType::Particle:
    case CollisionType::None: ActivateCollision(obj, type, hitPoint); break;
  }
}

bool Tarq_Projectile::AddCollidingEntity(ObjectHandle obj, const EntityPtr& rider) {
  if (!IsActive(obj) || EffectGraphicMark::IsWithinOne(*obj)) return true;
  const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(obj);
  const ObjectHandle entityObject = entity->gameObject();
  const bool own = IsOwnPart(obj, entityObject);
  const auto listed = FindListed(collidingEntities, entityObject, rider);
  if (listed == collidingEntities.end()) {
    const ObjectList parts = own ? ObjectList{obj} : ObjectList();
    collidingEntities.push_back({entity, own ? 1 : 0, rider, true, nullptr, parts, parts});
    return true;
  }
  listed->touchedInStep = true;
  if (!own) return true;
  listed->parts.push_back(obj);
  if (!Lists(listed->partsInStep, obj)) listed->partsInStep.push_back(obj);
  // A part that the ability passes by, one of a tag that it ignores say, leaves the rest of the entity to be hit.
  return ++listed->contacts == 1 || !listed->struck;
}

void Tarq_Projectile::NoteStruck(const ObjectHandle& obj, const EntityPtr& rider) {
  const ObjectHandle entityObject = Tarq_Utilities::GetStaticTarqEntity(obj)->gameObject();
  const auto listed = FindListed(collidingEntities, entityObject, rider);
  if (listed != collidingEntities.end() && !listed->struck) listed->struck = obj;
}

bool Tarq_Projectile::RemoveCollidingEntity(ObjectHandle obj, const EntityPtr& rider, ObjectHandle& struck) {
  if (!IsActive(obj) || EffectGraphicMark::IsWithinOne(*obj)) return true;
  const ObjectHandle entityObject = Tarq_Utilities::GetStaticTarqEntity(obj)->gameObject();
  const auto listed = FindListed(collidingEntities, entityObject, rider);
  if (listed == collidingEntities.end()) return true;
  const bool own = IsOwnPart(obj, entityObject);
  if (own && listed->contacts > 0) --listed->contacts;
  if (own) {
    if (const auto part = std::ranges::find(listed->parts, obj); part != listed->parts.end()) listed->parts.erase(part);
  }
  if (listed->contacts > 0) return !own;
  struck = listed->struck;
  collidingEntities.erase(listed);
  return true;
}

ObjectHandle Tarq_Projectile::PartThatCounts(const CollidingEntity& listed) const {
  const ObjectHandle entityObject = listed.entity->gameObject();
  const ObjectHandle& struck = listed.struck;
  const bool passedBy =
      struck && struck != entityObject && IsActive(struck) && !CorrectCollision(entityObject, CollisionType::None);
  return passedBy ? struck : entityObject;
}

void Tarq_Projectile::NoteTouching(const ObjectHandle& obj, const ObjectHandle& entityObject, const EntityPtr& rider) {
  const auto listed = FindListed(collidingEntities, entityObject, rider);
  if (listed == collidingEntities.end()) return;
  listed->touchedInStep = true;
  if (IsOwnPart(obj, entityObject) && !Lists(listed->partsInStep, obj)) listed->partsInStep.push_back(obj);
}

void Tarq_Projectile::LetGoOfUntouched() {
  // The engine sends no exit for a collider switched off, or for an object deactivated and activated again between
  // two steps. So an entity has gone when none of its colliders is on, or when a step has passed without a contact
  // with it; without a step since the last pass, its contacts are as they were.
  const bool stepped = std::exchange(steppedSincePass, false);
  const auto gone = [&](const CollidingEntity& listed) {
    if (stepped && !listed.touchedInStep) return true;
    const ObjectHandle entityObject = listed.entity->gameObject();
    const auto colliders = entityObject->GetComponentsBelow<Collider>();
    return std::none_of(colliders.begin(), colliders.end(),
                        [](const Handle<Collider>& collider) { return collider->live(); });
  };

  // An entry without contacts of the entity's own is there for an ability object that rides on it and has met this
  // one apart from it: the entity never entered, so it gets no exit either.
  std::vector<CollidingEntity> untouched;
  std::erase_if(collidingEntities, [&](const CollidingEntity& listed) {
    if (!gone(listed)) return false;
    if (listed.contacts > 0) untouched.push_back(listed);
    return true;
  });
  for (const CollidingEntity& listed : untouched) {
    if (live()) ActivateCollision(PartThatCounts(listed), CollisionType::OnExit, PlaceOfTouch(listed, object()));
  }
}

void Tarq_Projectile::OnStayHandler() {
  // An object that is deactivated or destroyed sends no exit.
  std::erase_if(collidingEntities,
                [](const CollidingEntity& listed) { return !IsActive(listed.entity->gameObject()); });
  if (!live()) return;
  LetGoOfUntouched();
  // A paused game has no frames of play in which a lasting contact could count, and a shot may count none at all.
  if (!live() || collidingEntities.empty() || Time::timeScale() == 0 || !heldAbility->onStay) return;

  const float sinceLastPass = Time::now() - lastRecordedOnStayCollision;
  if (lastRecordedOnStayCollision > 0 && sinceLastPass < heldAbility->onStayInterval) return;
  lastRecordedOnStayCollision = Time::now();
  for (std::size_t i = 0; live() && i < collidingEntities.size(); ++i) {
    const CollidingEntity& listed = collidingEntities[i];
    if (listed.contacts == 0) continue;  // only an object riding on the entity touches this one
    if (const ObjectHandle touched = LastingTouchOf(listed)) {
      ActivateCollision(touched, CollisionType::OnStay, PlaceOfTouch(listed, object()));
    }
  }
}

ObjectHandle Tarq_Projectile::LastingTouchOf(const CollidingEntity& listed) const {
  ObjectHandle entityObject = listed.entity->gameObject();
  const auto hittable = [&](const ObjectHandle& part) {
    return IsActive(part) && Lists(listed.partsInStep, part) && PassesTagRules(*heldAbility, originator, part);
  };
  if (std::ranges::find(listed.parts, entityObject) != listed.parts.end() && hittable(entityObject))
    return entityObject;
  const auto through = std::ranges::find_if(listed.parts, hittable);
  return through != listed.parts.end() ? *through : nullptr;
}

void Tarq_Projectile::EnableCollisionTriggerHandler(const EntityPtr& entity) {
  if (collisionEnabled || !live() || !heldAbility->EnableCollisionTriggerPressed(entity)) return;
  collisionEnabled = true;
  if (meRigidbody) meRigidbody->Wake();
}

void Tarq_Projectile::ActivateCollision(ObjectHandle obj, CollisionType type, Vector3 hitPoint) {
  if (!live() || !obj) return;
  LogDiagnostic(originator, "{} Collided with: {}", heldAbility->name, obj->name());
  if (!CorrectCollision(obj, type)) return;
  LogDiagnostic(originator, "{} collision validated. Object meets criteria for collision with {}", obj->name(),
                heldAbility->name);

  if (const auto outcome = OutcomeOf(heldAbility->impactDestroy, obj, targetObj, nextTarget)) {
    CollideHandler(obj, hitPoint, outcome->destroy, outcome->bounce);
  }
}

bool Tarq_Projectile::CorrectCollision(ObjectHandle obj, CollisionType type) const {
  if (!live() || !collisionEnabled) return false;
  const Tarq_Ability& settings = *heldAbility;
  if (!CountsContactsOfKind(settings, type) || IgnoreProjectileCollision(obj) || EffectGraphicMark::IsWithinOne(*obj)) {
    return false;
  }
  if (settings.travelType != TravelType::Self && SparesOriginator(obj)) return false;
  if (!PassesTagRules(settings, originator, obj)) return false;
  if (settings.affectOnlyTarget && AimsAtOneObject(settings.travelType) && !splashColliding &&
      !IsPartOf(obj, targetObj) && !IsPartOf(obj, nextTarget)) {
    return false;
  }
  return !IgnoresAbility(*Tarq_Utilities::GetStaticTarqEntity(obj), settings);
}

bool Tarq_Projectile::IgnoreProjectileCollision(ObjectHandle obj) const {
  const ObjectHandle otherObject = FindProjectileObject(obj);
  if (!otherObject) return false;

  const Tarq_Projectile& other = *otherObject->GetComponent<Tarq_Projectile>();
  const bool sameOriginator = other.originator == originator;
  const AbilityPtr theirs = other.ability.lock();
  if (theirs && ForcesContact(theirs->abilityCollisionIgnores, sameOriginator)) return false;
  const AbilityPtr ours = ability.lock();
  return !ours || !AcceptsContact(ours->abilityCollisionIgnores, sameOriginator);
}

ObjectHandle Tarq_Projectile::FindProjectileObject(ObjectHandle obj) {
  if (!obj) return nullptr;
  for (const ObjectHandle& candidate : {obj, obj->parent(), ObjectHandle(obj->root())}) {
    if (candidate && IsNamedAsAbilityObject(*candidate) && candidate->GetComponent<Tarq_Projectile>()) return candidate;
  }
  return nullptr;
}

}  // namespace tarq
