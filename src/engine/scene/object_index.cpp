/*
 * Lists objects and components in maps ordered by instance id, and lists objects also by name, tag
 * and origin. Rekey keeps those extra maps in step with the strings stored on the object, so the
 * strings must change through it. Removal takes a thing out of the maps but parks a shared pointer
 * in removed_, which keeps it alive until FreeRemoved.
 */
#include "engine/scene/object_index.h"

#include <fmt/core.h>

#include "engine/scene/component_type.h"

namespace engine {
namespace {

/// Changes one of an object's keys and its place in the map. The empty key is not listed.
void Rekey(NameMap<ObjectIndex::Objects>& map, SceneObject& object, std::string& key, std::string newKey) {
  // The old key is needed to find the old listing, so it is overwritten last. An entry that
  // becomes empty is erased, or names no longer in use would pile up in the map.
  if (const auto listed = map.find(key); listed != map.end()) {
    listed->second.erase(object.instanceId());
    if (listed->second.empty()) map.erase(listed);
  }
  if (!newKey.empty()) map[newKey].emplace(object.instanceId(), &object);
  key = std::move(newKey);
}

// The key is a copy on purpose: Rekey clears the string it is given, and a removed object still
// keeps its own name, tag and origin.
void Unlist(NameMap<ObjectIndex::Objects>& map, SceneObject& object, std::string key) { Rekey(map, object, key, {}); }

}  // namespace

SceneObject& ObjectIndex::Create(std::string name) {
  const std::shared_ptr<SceneObject> object(new SceneObject({}));
  objects_.emplace_hint(objects_.end(), object->instanceId(), object);
  Rename(*object, std::move(name));
  return *object;
}

void ObjectIndex::Add(Component& component) {
  const std::size_t type = component.type().index();
  if (type >= componentsByType_.size()) componentsByType_.resize(type + 1);
  componentsByType_[type].emplace(component.instanceId(), &component);
  if (!component.object().origin().empty()) GivePlace(component);
}

void ObjectIndex::Remove(SceneObject& object) {
  Unlist(byName_, object, object.name_);
  Unlist(byTag_, object, object.tag_);
  Unlist(byOrigin_, object, object.origin_);
  ForgetPlacesGivenOn(object);
  // The shared pointer is taken before the erase below, which could otherwise free the object
  // while it is still in use.
  removed_.push_back(object.shared_from_this());
  objects_.erase(object.instanceId());
}

// The place is dropped but the counter in given_ stays. With places 0, 1 and 2 given, removing the
// component at 1 makes the next one 3, not 1.
void ObjectIndex::Remove(Component& component) {
  removed_.push_back(component.shared_from_this());
  componentsByType_[component.type().index()].erase(component.instanceId());
  places_.erase(component.instanceId());
}

// The list is swapped out before it is cleared, so that removals made by a destructor go into a
// fresh list, which the next turn of the loop frees.
void ObjectIndex::FreeRemoved() {
  // A destructor may destroy more.
  while (!removed_.empty()) std::exchange(removed_, {}).clear();
}

void ObjectIndex::Rename(SceneObject& object, std::string name) {
  Rekey(byName_, object, object.name_, std::move(name));
}

void ObjectIndex::Retag(SceneObject& object, std::string tag) { Rekey(byTag_, object, object.tag_, std::move(tag)); }

void ObjectIndex::RecordOrigins(SceneObject& object, std::string origin) {
  const ChildList children = object.children();
  RecordOrigins(std::vector<SceneObject*>(children.begin(), children.end()), origin + '/');
  Rekey(byOrigin_, object, object.origin_, std::move(origin));
  ForgetPlacesGivenOn(object);
  for (const auto& component : object.components()) GivePlace(*component);
}

// Under the prefix "Room/", siblings named Door, Door and Lamp get "Room/Door", "Room/Door[1]" and
// "Room/Lamp".
void ObjectIndex::RecordOrigins(const std::vector<SceneObject*>& siblings, const std::string& prefix) {
  NameMap<int> namesakes;
  for (SceneObject* object : siblings) {
    const int earlier = namesakes[object->name()]++;
    RecordOrigins(*object,
                  earlier == 0 ? prefix + object->name() : fmt::format("{}{}[{}]", prefix, object->name(), earlier));
  }
}

void ObjectIndex::ForgetPlacesGivenOn(const SceneObject& object) {
  const InstanceId id = object.instanceId();
  // Keys sort by object id first, so the range from {id, 0} up to but not including {id + 1, 0}
  // holds the object's counters for all types.
  given_.erase(given_.lower_bound({id, 0}), given_.lower_bound({id + 1, 0}));
}

void ObjectIndex::GivePlace(const Component& component) {
  places_[component.instanceId()] = given_[{component.object().instanceId(), component.type().index()}]++;
}

// A recorded place wins. Without one, the place is the number of earlier components of the same
// type, which shifts when one of those goes.
int ObjectIndex::PlaceAmongNamesakes(const Component& component) const {
  if (const auto found = places_.find(component.instanceId()); found != places_.end()) return found->second;
  int place = 0;
  for (const auto& namesake : component.object().components()) {
    if (namesake.get() == &component) break;
    if (namesake.type == &component.type()) ++place;
  }
  return place;
}

Component* ObjectIndex::NamesakeAt(const SceneObject& object, std::string_view typeName, int place) const {
  for (const auto& component : object.components()) {
    if (component.type->name() == typeName && PlaceAmongNamesakes(*component) == place) return component.get();
  }
  return nullptr;
}

Object* ObjectIndex::Find(InstanceId id) const {
  if (const auto found = objects_.find(id); found != objects_.end()) return found->second.get();
  for (const Components& ofType : componentsByType_) {
    if (const auto found = ofType.find(id); found != ofType.end()) return found->second;
  }
  return nullptr;
}

const ObjectIndex::Objects& ObjectIndex::Lookup(const NameMap<Objects>& map, std::string_view key) const {
  const Objects* found = FindIn(map, key);
  return found != nullptr ? *found : none_;
}

}  // namespace engine
