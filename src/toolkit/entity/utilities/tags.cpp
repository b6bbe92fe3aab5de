// Testing and converting tags, and finding objects by them.

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

/// An object without a tag must not match an empty entry of a designer's list.
bool OwnTagIs(const SceneObject& object, const std::string& tag) { return !tag.empty() && object.tag() == tag; }

/// The object itself, else the first of its active descendants, depth first.
ObjectHandle FindTagged(SceneObject& object, const std::string& tag) {
  if (OwnTagIs(object, tag)) return object;
  for (SceneObject* child : object.children()) {
    // Testing the child's own switch is enough: the search does not go below a child that is off,
    // so its whole branch is left out. The object that the search starts from is not tested.
    if (!child->activeSelf()) continue;
    if (ObjectHandle found = FindTagged(*child, tag)) return found;
  }
  return nullptr;
}

ObjectHandle FindTaggedOnWeapon(const WeaponPtr& weapon, const std::string& tag) {
  if (!weapon) return nullptr;
  for (const ObjectHandle& graphic : weapon->GetWeaponGraphics()) {
    // FindTagged does not test its starting object, so a graphic that is switched off has to be
    // passed over here.
    if (!graphic || !graphic->activeSelf()) continue;
    if (ObjectHandle found = FindTagged(*graphic, tag)) return found;
  }
  return nullptr;
}

}  // namespace

bool Tarq_Utilities::ObjectHasTag(ObjectHandle obj, const TextList& tagList) {
  if (!obj) return false;
  const EntityPtr entity = GetStaticTarqEntity(obj);
  // The object's own tag is compared first, and the entity is asked only if that fails. As the
  // entity may have been found through the parent or the root, a hit box also answers to the tags
  // of the character it belongs to.
  return std::ranges::any_of(tagList, [&obj](const std::string& tag) { return OwnTagIs(*obj, tag); }) ||
         entity->HasTarqTag(tagList);
}

bool Tarq_Utilities::ObjectHasTag(ObjectHandle obj, const std::string& tag) {
  if (!obj) return false;
  const EntityPtr entity = GetStaticTarqEntity(obj);
  return OwnTagIs(*obj, tag) || entity->HasTarqTag(tag);
}

TextList Tarq_Utilities::ConvertTags(const EntityPtr& entity, const TextList& tagsToConvert) {
  TextList tags = tagsToConvert;
  if (!entity || tags.empty()) return tags;
  const std::vector<TagConverter> conversions = entity->TagConversions();
  const auto trimmedTagBefore = [](const TagConverter& conversion) { return engine::Trim(conversion.tagBefore); };
  // Each tag is converted at most once, by the first conversion that fits: with A to B and B to C,
  // A becomes B, not C. Spaces at the ends do not count in the comparison, but a tag without a
  // conversion keeps them.
  for (std::string& tag : tags) {
    const auto conversion = std::ranges::find(conversions, engine::Trim(tag), trimmedTagBefore);
    if (conversion != conversions.end()) tag = conversion->tagAfter;
  }
  return tags;
}

ObjectHandle Tarq_Utilities::TraverseObjectForTag(const EntityPtr& entityToTraverse, const std::string& tag,
                                                  bool includeParent, bool prioritiseEquippedWeapon) {
  const ObjectHandle object = entityToTraverse ? entityToTraverse->gameObject() : nullptr;
  if (!object || tag.empty()) return nullptr;
  if (prioritiseEquippedWeapon) {
    if (ObjectHandle onWeapon = FindTaggedOnWeapon(entityToTraverse->currentEquippedWeapon(), tag)) return onWeapon;
  }
  // Reached also when the weapon has no match, so preferring the weapon never hides a tag on the
  // entity. The parent comes last and only with its own tag; its other children are not searched.
  if (ObjectHandle onEntity = FindTagged(*object, tag)) return onEntity;
  const ObjectHandle parent = object->parent();
  return includeParent && parent && OwnTagIs(*parent, tag) ? parent : nullptr;
}

ObjectList Tarq_Utilities::GetAllObjectsInScene() { return Scene::AllObjects(engine::Among::Scenes); }

ObjectList Tarq_Utilities::GetAllObjectsWithTag(const std::string& tag) { return Scene::FindAllWithTag(tag); }

}  // namespace tarq
