#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/name_map.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Owns the world's scene objects and finds them, and their components, in creation order.
class ObjectIndex {
 public:
  using Objects = std::map<InstanceId, SceneObject*>;
  using Components = std::map<InstanceId, Component*>;

  SceneObject& Create(std::string name);
  void Add(Component& component);
  /// These take it out of the look-ups; its memory is kept until FreeRemoved.
  void Remove(SceneObject& object);
  void Remove(Component& component);
  void FreeRemoved();

  void Rename(SceneObject& object, std::string name);
  void Retag(SceneObject& object, std::string tag);
  /// Gives a loaded object and its descendants the origins by which saved links find them.
  void RecordOrigins(SceneObject& object, std::string origin);
  /// The same for objects side by side; namesakes are told apart by their order.
  void RecordOrigins(const std::vector<SceneObject*>& siblings, const std::string& prefix);
  /// A component's place among its object's components of its type, by which saved links tell them apart. On an object
  /// with an origin, the places of those destroyed are not given again, so that a link never finds a sibling instead.
  int PlaceAmongNamesakes(const Component& component) const;
  Component* NamesakeAt(const SceneObject& object, std::string_view typeName, int place) const;

  const std::map<InstanceId, std::shared_ptr<SceneObject>>& objects() const { return objects_; }
  const Objects& Named(std::string_view name) const { return Lookup(byName_, name); }
  const Objects& Tagged(std::string_view tag) const { return Lookup(byTag_, tag); }
  const Objects& WithOrigin(std::string_view origin) const { return Lookup(byOrigin_, origin); }
  /// By the index of their type.
  const std::vector<Components>& components() const { return componentsByType_; }
  /// A scene object or component; null when it is gone.
  Object* Find(InstanceId id) const;

 private:
  const Objects& Lookup(const NameMap<Objects>& map, std::string_view key) const;
  void ForgetPlacesGivenOn(const SceneObject& object);
  void GivePlace(const Component& component);

  std::map<InstanceId, std::shared_ptr<SceneObject>> objects_;
  NameMap<Objects> byName_;
  NameMap<Objects> byTag_;
  NameMap<Objects> byOrigin_;
  std::vector<Components> componentsByType_;
  std::unordered_map<InstanceId, int> places_;               // of the components of objects with an origin
  std::map<std::pair<InstanceId, std::size_t>, int> given_;  // places given, by object and type index
  std::vector<std::shared_ptr<Object>> removed_;
  Objects none_;
};

}  // namespace engine
