/*
 * Finds the entities in range that bear given tags and hands back their objects. The single search
 * is the first result of the full one, so both filter and order alike.
 */
#include "engine/core/random.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

ObjectHandle Tarq_Ability::GetObjectWithNearestTag(Vector3 position, float range, const TextList& tags,
                                                   ObjectHandle ignoreObject, bool randomiseSearch) {
  const ObjectList found = GetAllObjectsWithNearestTag(position, range, tags, ignoreObject, randomiseSearch);
  return found.empty() ? nullptr : found.front();
}

// "Nearest" means within range: the order is that of the tags, then that of the registry, and never of distance.
ObjectList Tarq_Ability::GetAllObjectsWithNearestTag(Vector3 position, float range, const TextList& tags,
                                                     ObjectHandle ignoreObject, bool randomiseSearch) {
  EntityList entities = Tarq_Utilities::GetAllTarqEntitiesInRange(position, range, false);
  // Shuffling before the tags are gone through keeps the order of the tags; only entities under
  // the same tag change places.
  if (randomiseSearch && entities.size() > 1) Random::Shuffle(entities);
  std::erase_if(entities, [&](const EntityPtr& entity) {
    return entity->gameObject() == ignoreObject || !entity->HasTarqStateManager() ||
           IsNamedAsCarried(*entity->gameObject());
  });

  ObjectList found;
  // An object is added once for each tag it bears. Tags A, B with entities e1 (B) and e2 (A, B)
  // give e2, e1, e2.
  for (const std::string& tag : tags) {
    for (const EntityPtr& entity : entities) {
      if (Tarq_Utilities::ObjectHasTag(entity->gameObject(), tag)) found.push_back(entity->gameObject());
    }
  }
  return found;
}

void Tarq_Ability::RandomiseTagTargets() {
  if (tagTargets.size() > 1) Random::Shuffle(tagTargets);
}

}  // namespace tarq
