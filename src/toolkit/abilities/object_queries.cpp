/*
 * Stateless tests and small switches for scene objects, used when rays and ability objects meet
 * something. The tests that concern entities rely on the registry behind Tarq_Utilities, and
 * PassesTagRules builds on HasConvertedTag. Functions that take a handle accept a null one;
 * StopBody takes a reference and so needs a real object.
 */
#include "toolkit/abilities/object_queries.h"

#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/terrain_collider.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

bool IsActive(const ObjectHandle& obj) { return obj && obj->activeInHierarchy(); }

bool IsActiveTerrain(const ObjectHandle& obj) {
  const auto terrain = engine::Physics::activeTerrain();
  // Compares identity, so an object that merely lies below the terrain does not match.
  return terrain && obj == &terrain->object();
}

bool HasStateComponent(const ObjectHandle& obj) {
  return obj && Tarq_Utilities::GetStaticTarqEntity(obj)->HasTarqStateManager();
}

ObjectHandle RegisteredEntityObject(const ObjectHandle& obj) {
  if (!obj || Tarq_Utilities::IsStaticTarqEntity(obj)) return obj;
  // The parent is tried before the root, and the levels between them are not looked at. An object
  // that is its own root is skipped, having been tested already.
  for (const ObjectHandle& above : {obj->parent(), ObjectHandle(obj->root())}) {
    if (above && above != obj && Tarq_Utilities::IsStaticTarqEntity(above)) return above;
  }
  return obj;
}

bool HasConvertedTag(const EntityPtr& originator, const ObjectHandle& obj, const TextList& tags) {
  // An empty list matches nothing, which is why PassesTagRules tests for an empty required tag
  // itself.
  return obj && !tags.empty() && Tarq_Utilities::ObjectHasTag(obj, Tarq_Utilities::ConvertTags(originator, tags));
}

bool PassesTagRules(const Tarq_Ability& ability, const EntityPtr& originator, const ObjectHandle& obj) {
  // An ignored tag wins: an object that has both an ignored and a required tag fails.
  if (!obj || HasConvertedTag(originator, obj, ability.abilityIgnoreTag)) return false;
  return ability.abilityRequiredTag.empty() || HasConvertedTag(originator, obj, ability.abilityRequiredTag);
}

bool IgnoresAbility(const Tarq_IEntity& entity, const Tarq_Ability& ability) {
  return !ability.overrideIgnoreAbilityCollision && entity.HasTarqStateManager() && entity.ignoringAbilityCollision();
}

std::vector<Handle<Collider>> CollidersBelow(const ObjectHandle& obj) {
  if (!obj) return {};
  return obj->GetComponentsBelow<Collider>(engine::Include::Inactive);
}

void SwitchColliders(const ObjectHandle& obj, bool enabled) {
  for (const Handle<Collider>& collider : CollidersBelow(obj)) collider->SetEnabled(enabled);
}

void StopBody(const SceneObject& obj) {
  const Handle<PhysicsBody> body = obj.GetComponent<PhysicsBody>();
  if (!body) return;
  body->SetVelocity({});
  body->SetAngularVelocity({});
}

}  // namespace tarq
