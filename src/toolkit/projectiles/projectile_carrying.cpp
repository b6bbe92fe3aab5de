// An ability object's list of the entities that it carries. Its ability picks them up and restores them.

#include <algorithm>

#include "engine/physics/collider.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {

// Goes from the entity to the object linked as its carrier, and from there to that object's
// projectile component. The result is null when nothing carries the entity, or when the linked
// object has no such component.
Handle<Tarq_Projectile> Tarq_Projectile::CarrierOf(const ObjectHandle& entityObject) {
  const ObjectHandle carrier = Tarq_Utilities::GetStaticTarqEntity(entityObject)->surroundingObjectLinkedProjectile();
  return carrier ? carrier->GetComponent<Tarq_Projectile>() : nullptr;
}

// The pointer leads into the carrier's own list, so it must not be kept across anything that adds
// or removes entries, such as GiveUp.
const CarriedEntity* Tarq_Projectile::RecordOf(const ObjectHandle& entityObject) {
  const Handle<Tarq_Projectile> carrier = CarrierOf(entityObject);
  if (!carrier) return nullptr;
  const auto found = std::ranges::find(carrier->surroundingObjects, entityObject, &CarriedEntity::object);
  return found != carrier->surroundingObjects.end() ? &*found : nullptr;
}

// Asks the hierarchy and not just the list, so a hit box below a carried entity counts as carried
// too.
bool Tarq_Projectile::Carries(const SceneObject& obj) const {
  return std::any_of(surroundingObjects.begin(), surroundingObjects.end(),
                     [&](const CarriedEntity& carried) { return carried.object && obj.IsWithin(*carried.object); });
}

std::optional<CarriedEntity> Tarq_Projectile::GiveUp(const ObjectHandle& entityObject) {
  const auto found = std::find_if(surroundingObjects.begin(), surroundingObjects.end(),
                                  [&](const CarriedEntity& carried) { return carried.object == entityObject; });
  if (found == surroundingObjects.end()) return std::nullopt;

  // The entity's colliders must leave with it: once its entry is gone, Carries no longer shields
  // them, and ShapeAddedColliders would treat them as the object's own.
  std::erase_if(meColliders, [&](const Handle<Collider>& collider) {
    return collider && entityObject && collider->object().IsWithin(*entityObject);
  });
  // Moved out before the erase, which invalidates the iterator.
  CarriedEntity carried = std::move(*found);
  surroundingObjects.erase(found);
  carried.boarding.Stop();
  return carried;
}

void Tarq_Projectile::PutDown(const ObjectHandle& entityObject) {
  if (const AbilityPtr source = ability.lock()) {
    source->RevertFromSurroundingObject(entityObject, object(), originator);
  } else {
    // The ability is gone, so the static way back has to do without it and without the originator.
    Tarq_Ability::RevertFromCarrier(entityObject, object(), false);
  }
}

void Tarq_Projectile::PutDownAll() {
  // Walks a copy, since putting an entity down may take its entry out of the list.
  for (const CarriedEntity& carried : std::vector(surroundingObjects)) PutDown(carried.object);
}

void Tarq_Projectile::AffectCarriedEntities() {
  // Effects may end this object or change its colliders, hence the copy and the fresh live() test
  // at each step.
  for (const Handle<Collider>& collider : std::vector(meColliders)) {
    if (live() && collider && IsNamedAsCarried(collider->object())) ApplyEffects(collider->object(), {}, false);
  }
}

}  // namespace tarq
