// Entities that an ability object picks up, carries along and puts down at its end.

#include "engine/core/random.h"
#include "engine/core/scalar.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/effects/hover.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/object_to_destination.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {

namespace {

constexpr float kSecondsBeforeBoarding = 0.1F;  // of an entity that flies to its carrier
constexpr float kSecondsWithoutColliders = 1.0F;

bool CanBePickedUp(const Tarq_IEntity& entity) {
  return entity.HasTarqStateManager() && !entity.blockSurroundingObjectStatus();
}

/// An ability object that rides on the entity looks after its own.
std::vector<Handle<Collider>> OwnColliders(const SceneObject& obj) {
  std::vector<Handle<Collider>> own;
  for (const Handle<Collider>& collider : CollidersBelow(obj)) {
    if (!Tarq_Projectile::FindProjectileObject(collider->object())) own.push_back(collider);
  }
  return own;
}

/// Marks a free entity as carried and notes what must be restored.
CarriedEntity PickUp(SceneObject& obj, Tarq_IEntity& entity) {
  CarriedEntity carried;
  carried.object = obj;
  carried.freeScale = obj.worldTransform().scale;
  carried.freeUp = obj.up();
  carried.keptAcrossLoads = obj.residence() == engine::Residence::AcrossLoads;
  for (const Handle<Collider>& collider : OwnColliders(obj)) {
    carried.colliders.push_back({collider, collider->enabled(), collider->isTrigger});
  }
  if (IsNamedAsCarried(obj)) return carried;

  obj.SetName(obj.name() + std::string(kCarriedMarker));
  if (const Handle<PhysicsBody> body = obj.GetComponent<PhysicsBody>()) {
    entity.SetSurroundingObjectLinkIsKinematic(body->isKinematic);
    entity.SetSurroundingObjectLinkInterpolateState(body->interpolation);
    body->isKinematic = true;
    body->interpolation = BodyInterpolation::Extrapolate;
  }
  if (const Handle<Collider> collider = obj.GetComponent<Collider>()) {
    entity.SetSurroundingObjectLinkIsTrigger(collider->isTrigger);
    collider->SetTrigger(true);
  }
  return carried;
}

/// The record of an entity that another ability object was carrying.
std::optional<CarriedEntity> TakeFromPresentCarrier(SceneObject& obj) {
  const Handle<Tarq_Projectile> carrier = Tarq_Projectile::CarrierOf(obj);
  std::optional<CarriedEntity> carried = carrier ? carrier->GiveUp(obj) : std::nullopt;
  if (!carried) return carried;
  obj.SetParent(nullptr);
  // A flight to the former carrier would end by boarding it.
  SwitchOff<Tarq_ObjectToDestination>(obj);
  return carried;
}

/// The carrier holds the entity up until it puts it down. A walker's movement controller keeps gravity off meanwhile
/// and then takes the gravity last asked for, so that gravity switched on during the ride cannot pull the entity out
/// of its carrier, and gravity that was off before the ride stays off. Scripted gravity, which makes an agent without
/// a body fall, does not act on a rider at all.
void HoldUp(const Tarq_IEntity& entity, bool held) {
  if (const Handle<Tarq_MovementController> movement = entity.tarqMovementController()) movement->HoldUp(held);
}

/// Every one of them: hovers stack.
void SwitchOffHovers(const SceneObject& obj) {
  for (const Handle<Tarq_Hover>& hover : obj.GetComponents<Tarq_Hover>()) hover->SetEnabled(false);
}

/// Where on its carrier an entity rides. A range beyond the longest move would carry it out of the world, where the
/// physics no longer takes its colliders, and leave it there once it is put down.
Vector3 ScatterOf(const Tarq_Ability& ability) {
  constexpr float kLongest = Tarq_Utilities::kLongestMove;
  const float least = engine::Clamp(ability.minimumScatterRange, -kLongest, kLongest);
  const float most = engine::Clamp(ability.maximumScatterRange, -kLongest, kLongest);
  Vector3 scatter;
  for (float* axis : {&scatter.x, &scatter.y, &scatter.z}) *axis = Random::Range(least, most);
  return scatter;
}

/// Brings a picked-up entity aboard. Putting it down stops this routine.
Routine Board(AbilityPtr ability, ObjectHandle obj, Handle<Tarq_Projectile> carrier, EntityPtr originator) {
  // The carrier is inactive until it has been placed, and would take the entity down with it.
  co_await WaitEndOfFrame();
  if (!obj || !carrier) co_return;
  // A strike cannot carry the attacker that holds it.
  if (carrier->object().IsWithin(*obj)) {
    carrier->PutDown(obj);
    co_return;
  }

  const Vector3 scatter = ScatterOf(*ability);
  // A flight of no time would end where it began, and the entity would ride along wherever it was picked up.
  if (ability->sendObjectToProjectile && ability->objectToProjectileDuration > 0) {
    ability->SendObjectToTarget(carrier->object(), obj, scatter, ability->objectToProjectileDuration, false);
    co_await WaitSeconds(kSecondsBeforeBoarding);
    if (!obj || !carrier) co_return;
  } else {
    obj->SetPosition(carrier->object().position() + scatter);
  }

  obj->SetParent(carrier->object());
  // Also a target that is one of its hit boxes.
  const auto aboard = [&obj](const ObjectHandle& target) { return target && target->IsWithin(*obj); };
  if (originator && aboard(originator->target())) originator->RemoveTarget();
  if (originator && aboard(originator->softTarget())) originator->RemoveSoftTarget();
  if (ability->applyColliderToSurroundingObjects) {
    const float delay =
        ability->applyColliderWhenProjectileReached ? ability->objectToProjectileDuration : kSecondsWithoutColliders;
    if (delay > 0) co_await WaitSeconds(delay);
    if (!obj || !carrier) co_return;
    SwitchColliders(obj, true);
    carrier->IgnoreUnwantedContacts();
  }

  // A carrier that waits to be fired is switched off, and hears nothing when something else switches its object off
  // once it has been placed. An entity that is switched off itself, as by its death, counts as free in its pool and
  // may be handed out again: it must not be carried on.
  ability = nullptr;
  bool placed = false;
  while (obj && carrier && obj->activeSelf()) {
    const bool active = carrier->object().activeSelf();
    if (placed && !active) break;
    placed = placed || active;
    co_await WaitEndOfFrame();
  }
  if (obj && carrier) carrier->PutDown(obj);
}

void Restore(const CarriedEntity& carried, Tarq_IEntity& entity) {
  SceneObject& obj = *carried.object;
  // The entity takes back the size it had when it was picked up: a carrier scaled to nothing has none to hand back,
  // and one resized during the ride, as a pool resizes what it takes back, would leave it resized for good.
  if (obj.localScale() != carried.freeScale) obj.SetLocalScale(carried.freeScale);
  obj.SetRotation(carried.RotationOncePutDown(obj.rotation()));
  if (const Handle<PhysicsBody> body = obj.GetComponent<PhysicsBody>()) {
    body->isKinematic = entity.surroundingObjectLinkIsKinematic();
    body->interpolation = entity.surroundingObjectLinkInterpolateState();
  }
  for (const CarriedEntity::ColliderState& before : carried.colliders) {
    if (!before.collider) continue;
    before.collider->SetEnabled(false);  // which forgets the pairs that it ignored
    before.collider->SetTrigger(before.isTrigger);
    before.collider->SetEnabled(before.enabled);
  }
  obj.SetName(NameWhenFree(obj));
  if (carried.keptAcrossLoads) obj.KeepAcrossLoads();
}

/// Gives an entity without a parent back what its carrier held.
void Release(const CarriedEntity& carried) {
  const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(carried.object);
  Restore(carried, *entity);
  entity->SetSurroundingObjectLinkedProjectile(nullptr);
  entity->SetBlockSurroundingObjectStatus(false);
  entity->ToggleMovement(Time::now(), true, false, true);
  HoldUp(*entity, false);
}

}  // namespace

bool Tarq_Ability::CanBeUsedAsSurroundingTarget(const EntityPtr& originator, ObjectHandle candidate) {
  const ObjectHandle self = originator->gameObject();
  return includeSurroundingObject && self && IsActive(candidate) &&
         CanBePickedUp(*Tarq_Utilities::GetStaticTarqEntity(candidate)) &&
         Distance(self->position(), candidate->position()) <= surroundingObjectTargetRange &&
         (!surroundingObjectTargetRestrict || HasConvertedTag(originator, candidate, surroundingObjectTargetAffectTag));
}

ObjectHandle Tarq_Ability::GetSurroundingTarget(const EntityPtr& originator) {
  if (!surroundingObjectTarget) return nullptr;
  ObjectHandle selected = originator->target();
  if (!CanBeUsedAsSurroundingTarget(originator, selected)) {
    selected = surroundingObjectAuxiliarySoftTarget ? originator->softTarget() : nullptr;
    if (!CanBeUsedAsSurroundingTarget(originator, selected)) return nullptr;
  }
  // A target may be one of its fighter's hit boxes, which would be torn off it: the fighter goes along whole.
  const ObjectHandle whole = Tarq_Utilities::GetStaticTarqEntity(selected)->gameObject();
  return whole ? whole : selected;
}

ObjectList Tarq_Ability::GetSurroundingTags(const EntityPtr& originator) {
  ObjectList found;
  if (!includeSurroundingObject || !surroundingObjectTags || !originator->gameObject()) return found;

  const Vector3 centre = GetStartingPosition(originator, AbilityStartPositionType::StartPosition, nullptr);
  for (const EntityPtr& entity : Tarq_Utilities::GetAllTarqEntitiesInRange(centre, surroundingObjectTagsRange, false)) {
    if (std::ssize(found) >= surroundingObjectTagLimit) break;
    if (CanBePickedUp(*entity) && HasConvertedTag(originator, entity->gameObject(), surroundingObjectTagAffectTag)) {
      found.push_back(entity->gameObject());
    }
  }
  return found;
}

ObjectList Tarq_Ability::GetSurroundingObjects(const EntityPtr& originator) {
  ObjectList found = GetSurroundingTags(originator);
  if (found.empty() && surroundingObjectTags && surroundingObjectTagRequired && !abilityActivationInterrupted) {
    LogDiagnostic(originator, "Tag Surrounding Object(s) required for activating {} and none are avaliable", name);
    InterruptAbilityActivation(originator, false);
    LogOnScreen(originator, LoggingType::AbilityActivationError,
                "tag Surrounding Object required and none are avaliable");
  }

  if (const ObjectHandle selected = GetSurroundingTarget(originator)) {
    found.push_back(selected);
  } else if (surroundingObjectTargetRequired && !abilityActivationInterrupted) {
    LogDiagnostic(originator, "Target Surrounding Object required for activating {} and none are avaliable", name);
    LogOnScreen(originator, LoggingType::AbilityActivationError,
                "Target Surrounding Object required and none are avaliable");
    InterruptAbilityActivation(originator, false);
  }
  return found;
}

Routine Tarq_Ability::ConvertToSurroundingObject(ObjectHandle objectToConvert, ObjectHandle projectileParent,
                                                 EntityPtr originator) {
  const Handle<Tarq_Projectile> carrier = projectileParent->GetComponent<Tarq_Projectile>();
  const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(objectToConvert);
  if (!carrier || !IsActive(objectToConvert) || !CanBePickedUp(*entity)) co_return;
  if (entity->surroundingObjectLinkedProjectile() == projectileParent) co_return;

  std::optional<CarriedEntity> carried = TakeFromPresentCarrier(*objectToConvert);
  if (!carried) carried = PickUp(*objectToConvert, *entity);
  SwitchColliders(objectToConvert, false);
  entity->SetSurroundingObjectLinkedProjectile(projectileParent);
  if (lockSurroundingObject) entity->SetBlockSurroundingObjectStatus(true);
  // A move of its own, still waiting out its delay or under way, would shift its place on the carrier for the rest of
  // the ride, as a push does, and a hover or a freeze would hold it at its own height or place: the carrier alone
  // moves it now.
  entity->StopMoveSelf();
  SwitchOffHovers(*objectToConvert);
  SwitchOff<Tarq_FreezePosition>(*objectToConvert);
  entity->ToggleMovement(Time::now(), false, false, true);
  HoldUp(*entity, true);

  carried->boarding = Tarq_Utilities::RunOnHost(Board(shared_from_this(), objectToConvert, carrier, originator));
  carrier->surroundingObjects.push_back(std::move(*carried));
}

void Tarq_Ability::RevertFromSurroundingObject(ObjectHandle objectToRevert, ObjectHandle projectileParent,
                                               const EntityPtr& /*originator*/) {
  RevertFromCarrier(objectToRevert, projectileParent, destroySurroundingObject);
}

void Tarq_Ability::RevertFromCarrier(const ObjectHandle& objectToRevert, const ObjectHandle& projectileParent,
                                     bool deactivate) {
  const Handle<Tarq_Projectile> carrier = projectileParent->GetComponent<Tarq_Projectile>();
  const std::optional<CarriedEntity> carried = carrier ? carrier->GiveUp(objectToRevert) : std::nullopt;
  if (!carried || !objectToRevert) return;

  objectToRevert->SetParent(nullptr);
  SwitchOffHovers(*objectToRevert);
  SwitchOff<Tarq_ObjectToDestination>(*objectToRevert);

  Release(*carried);
  if (deactivate) objectToRevert->SetActive(false);
}

void Tarq_Ability::PutDownCopyOfCarried(const ObjectHandle& copy) {
  // Its original's carrier would never put it down, and it would stay untouchable and held still for good.
  if (!copy || !IsNamedAsCarried(*copy) || Tarq_Projectile::RecordOf(copy)) return;
  CarriedEntity carried;
  carried.object = copy;
  carried.freeScale = copy->worldTransform().scale;
  // It was as its original was when that was picked up.
  const Handle<Tarq_Projectile> carrier = Tarq_Projectile::CarrierOf(copy);
  const CarriedEntity* original = nullptr;
  if (carrier) {
    for (const CarriedEntity& other : carrier->surroundingObjects) {
      if (other.object && other.object->name() == copy->name()) original = &other;
    }
  }
  if (original) {
    carried.freeScale = original->freeScale;
    carried.freeUp = original->freeUp;
    carried.keptAcrossLoads = original->keptAcrossLoads;
    const std::vector<Handle<Collider>> own = OwnColliders(*copy);
    if (own.size() == original->colliders.size()) {
      for (std::size_t i = 0; i < own.size(); ++i) {
        carried.colliders.push_back({own[i], original->colliders[i].enabled, original->colliders[i].isTrigger});
      }
    }
  }
  copy->SetParent(nullptr);
  // One made on its flight aboard would fly on to its original's carrier and ride into that carrier's pool.
  SwitchOff<Tarq_ObjectToDestination>(*copy);
  Release(carried);
}

}  // namespace tarq
