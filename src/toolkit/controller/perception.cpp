/*
 * Tests of direction and of death, where the overloads on objects reduce to those on plain vectors
 * and entities.
 */
#include "toolkit/controller/perception.h"

#include "toolkit/entity/utilities.h"

namespace tarq {

bool IsAhead(Vector3 offset, Vector3 forward) {
  constexpr float kLeastCosine = 0.3F;
  // With a `forward` of length 1 the dot product is the cosine: 60 degrees aside gives 0.5 and
  // passes, 80 gives about 0.17 and fails.
  return Dot(offset.Normalized(), forward) >= kLeastCosine;
}

bool Faces(const SceneObject& viewer, const SceneObject& other) {
  return IsAhead(other.position() - viewer.position(), viewer.forward());
}

bool IsDead(const Tarq_IEntityBase& entity) { return entity.HasTarqStateManager() && entity.healthValue() <= 0; }

// An empty handle counts as not dead.
bool IsDead(const ObjectHandle& object) { return object && IsDead(*Tarq_Utilities::GetStaticTarqEntity(object)); }

}  // namespace tarq
