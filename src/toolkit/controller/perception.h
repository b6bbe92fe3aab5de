#pragma once

// What targeting, rules and navigation all ask about other entities.

#include "engine/scene/scene_object.h"
#include "toolkit/entity/entity.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Whether `offset` points within about 72 degrees of `forward`. A zero offset does not.
bool IsAhead(Vector3 offset, Vector3 forward);
bool Faces(const SceneObject& viewer, const SceneObject& other);

/// Only something with health can be dead.
bool IsDead(const Tarq_IEntityBase& entity);
/// Whether the entity that the object is, or belongs to, is dead.
bool IsDead(const ObjectHandle& object);

/// The object of the nearest entity that `accept(const EntityPtr&)` takes, and among equals the first. Entities that
/// cannot win are not offered.
template <class Accept>
ObjectHandle FindNearest(const EntityList& entities, Vector3 position, Accept accept) {
  ObjectHandle nearest;
  float least = engine::kInfinity;
  for (const EntityPtr& entity : entities) {
    const ObjectHandle object = entity->gameObject();
    const float squaredDistance = SquaredDistance(position, object->position());
    if (squaredDistance >= least || !accept(entity)) continue;
    nearest = object;
    least = squaredDistance;
  }
  return nearest;
}

}  // namespace tarq
