/*
 * Duplicates an object tree in two passes. CopyHierarchy creates the objects and components and
 * notes each original with its copy in a LinkMap; CopyOnto then uses the finished map to relink
 * the settings. Instantiate builds its copy outside any scene and lets Place bring it in last, so
 * values, links and position are set before the copy enters.
 */
#include "engine/scene/object_copy.h"

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

void CopyHierarchy(SceneObject& copy, const SceneObject& original, LinkMap& links,
                   std::vector<Component*>& components) {
  links.Add(original, copy);
  copy.SetName(original.name());
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  copy.SetActive(original.activeSelf());
  copy.SetLocalTransform(original.localTransform());
  for (const auto& source : original.components()) {
    const ComponentType& type = source->type();
    Component& component = copy.AddComponent(type);
    component.SetEnabled(source->enabled());
    type.settings().Copy(type.SettingsOwner(component), type.SettingsOwner(*source));
    links.Add(*source, component);
    components.push_back(&component);
  }
  for (const SceneObject* child : original.children()) {
    SceneObject& childCopy = SceneObject::CreateTemplate({});
    childCopy.SetParent(copy, Keep::LocalTransform);
    CopyHierarchy(childCopy, *child, links, components);
  }
}

/// A template takes no copies: one inside it would never run its hooks, and would come again in each copy of the
/// template. The copy goes to the top of the scene instead.
SceneObject* HomeOf(const SceneObject& copy, SceneObject* parent) {
  if (parent == nullptr || parent->inScene() || parent->dying()) return parent;
  Log::Warning("\"{}\" goes to the top of the scene: \"{}\" is a template, and each later copy of it would carry it",
               copy.name(), parent->name());
  return nullptr;
}

SceneObject& Place(SceneObject& copy, SceneObject* parent) {
  if (parent != nullptr) {
    copy.SetParent(*parent, Keep::LocalTransform);  // which takes a parent destroyed earlier in the frame into account
  } else {
    copy.EnterScene();
  }
  return copy;
}

}  // namespace

void CopyOnto(SceneObject& copy, const SceneObject& original) {
  LinkMap links;
  std::vector<Component*> components;
  CopyHierarchy(copy, original, links, components);
  // Relinking waits for the whole tree: a component may link to one in a later sibling, which has
  // no entry in the map until the walk has reached it.
  for (Component* component : components) {
    component->type().settings().Relink(component->type().SettingsOwner(*component), links);
  }
}

SceneObject& SceneObject::CopyAsTemplate() const {
  SceneObject& copy = CreateTemplate({});
  CopyOnto(copy, *this);
  return copy;
}

SceneObject& SceneObject::Instantiate(SceneObject* parent) const {
  SceneObject& copy = CopyAsTemplate();
  return Place(copy, HomeOf(copy, parent));
}

SceneObject& SceneObject::Instantiate(Vector3 worldPosition, Quaternion worldRotation, SceneObject* parent) const {
  SceneObject& copy = CopyAsTemplate();
  // The parent is settled before the placement is worked out. If it turns out null, the world
  // values serve as local ones instead of being made relative to a parent that the copy will not
  // get.
  parent = HomeOf(copy, parent);
  Transform placement = {worldPosition, worldRotation.Normalized()};
  if (parent != nullptr) placement = placement.RelativeTo(parent->worldTransform());
  // Only position and rotation are converted. The scale stays the original's local scale, so a
  // parent scaled by 2 makes the copy twice as large.
  copy.SetLocalTransform({placement.position, placement.rotation, local_.scale});
  return Place(copy, parent);
}

}  // namespace engine
