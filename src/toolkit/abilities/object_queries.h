#pragma once

// What rays and ability objects ask about the objects that they meet, and do to them. An absent object passes no test.

#include "engine/physics/contact.h"
#include "engine/scene/scene_object.h"
#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Active in the hierarchy.
bool IsActive(const ObjectHandle& obj);
bool IsActiveTerrain(const ObjectHandle& obj);
/// Whether it is, or belongs to, an entity with a state component.
bool HasStateComponent(const ObjectHandle& obj);
/// The object of the registered entity that it is or is a part of, a hit box say, else itself. It is looked for where
/// the registry looks, without making a facade for what belongs to nobody.
ObjectHandle RegisteredEntityObject(const ObjectHandle& obj);
/// Whether it has one of the tags, after the originator's tag conversions.
bool HasConvertedTag(const EntityPtr& originator, const ObjectHandle& obj, const TextList& tags);

/// It has none of the tags that the ability ignores, and one of those that it requires, if any.
bool PassesTagRules(const Tarq_Ability& ability, const EntityPtr& originator, const ObjectHandle& obj);
/// Whether the entity lets abilities pass through it at present, this one included.
bool IgnoresAbility(const Tarq_IEntity& entity, const Tarq_Ability& ability);

/// The colliders on and below it, inactive ones included.
std::vector<Handle<Collider>> CollidersBelow(const ObjectHandle& obj);
void SwitchColliders(const ObjectHandle& obj, bool enabled);
/// Stops its body, if it has one: a pooled object taken out again must not move off as a push in its last use left it.
void StopBody(const SceneObject& obj);

/// Disables the object's component of this type, if it has one.
template <class T>
void SwitchOff(const SceneObject& obj) {
  if (const Handle<T> component = obj.GetComponent<T>()) component->SetEnabled(false);
}

/// The object met: a trigger meets a collider's own object, a collision the whole body.
inline SceneObject& PartnerOf(const engine::Contact& contact) {
  return contact.isTrigger ? contact.otherObject : contact.otherBodyObject;
}

constexpr bool AimsAtOneObject(TravelType type) {
  return type == TravelType::SelectedTarget || type == TravelType::Self || type == TravelType::NearestTag;
}

}  // namespace tarq
