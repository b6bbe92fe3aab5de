// The registry that keeps one facade for each entity.

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

// Entries lie in a vector in the order of registering, and a map leads from an object's instance
// id to its place there. The two must agree, so never erase or reorder the vector alone; only a
// sweep drops entries, and it rebuilds both.
class Registry {
 public:
  struct Entry {
    ObjectHandle object;
    EntityPtr entity;
  };

  /// In the order of registering. An entry outlives its object until the next sweep.
  const std::vector<Entry>& entries() const { return StaticTarqEntities; }

  /// Null when this very object is not registered.
  const EntityPtr* Find(const SceneObject* object) const {
    // Null is accepted because GetStaticTarqEntity passes the parent's pointer untested. The
    // answer points into the vector, so copy it before the next Add or sweep.
    if (object == nullptr) return nullptr;
    const auto found = placeById_.find(object->instanceId());
    return found != placeById_.end() ? &StaticTarqEntities[found->second].entity : nullptr;
  }

  void Add(SceneObject& object, EntityPtr entity) {
    // The size before the push is the new entry's place: with three entries the id maps to 3, and
    // the entry lands at index 3. An id already listed is left alone, so the first entity
    // registered for an object stays.
    const bool isNew = placeById_.emplace(object.instanceId(), StaticTarqEntities.size()).second;
    if (isNew) StaticTarqEntities.push_back({object, std::move(entity)});
  }

  /// Living entities stay: rules, navigation and splash find them only here.
  void SweepWhenDue() {
    if (Time::now() - timeOfLastStaticTarqEntitiesClear <= clearStaticTarqEntitiesInterval) return;
    timeOfLastStaticTarqEntitiesClear = Time::now();
    // Must come before the loop: Add refuses an id that is still in the map, and the entries would
    // be lost. Later places close up: if the object at place 1 of 0, 1 and 2 is gone, 2 becomes 1.
    placeById_.clear();
    for (Entry& entry : std::exchange(StaticTarqEntities, {})) {
      if (entry.object) Add(*entry.object, std::move(entry.entity));
    }
  }

 private:
  static constexpr float clearStaticTarqEntitiesInterval = 600;  // seconds of game time

  std::vector<Entry> StaticTarqEntities;
  std::unordered_map<engine::InstanceId, std::size_t> placeById_;
  float timeOfLastStaticTarqEntitiesClear = 0;
};

Registry& TheRegistry() { return World::Service<Registry>(); }

}  // namespace

EntityPtr Tarq_Utilities::GetStaticTarqEntity(ObjectHandle obj) {
  Registry& registry = TheRegistry();
  registry.SweepWhenDue();
  if (obj) {
    // The first one registered wins. An object deeper than a direct child is matched only through
    // the root, not through registered objects in between.
    for (const SceneObject* candidate : {obj.Get(), obj->parent().Get(), &obj->root()}) {
      if (const EntityPtr* entity = registry.Find(candidate)) return *entity;
    }
  }
  return Tarq_IEntity::Create(obj, true);
}

void Tarq_Utilities::AddStaticTarqEntity(ObjectHandle obj, const EntityPtr& entity) {
  if (obj && entity) TheRegistry().Add(*obj, entity);
}

bool Tarq_Utilities::IsStaticTarqEntity(ObjectHandle obj) { return TheRegistry().Find(obj.Get()) != nullptr; }

void Tarq_Utilities::ReSetupAllTarqEntities() {
  for (const auto& [object, entity] : TheRegistry().entries()) {
    if (object) entity->ReSetupEntity();
  }
}

void Tarq_Utilities::ReloadAllTarqEntities() {
  for (const ObjectHandle& object : GetAllTarqObjects(false)) {
    if (!object || !object->activeInHierarchy()) continue;
    if (const auto controller = object->GetComponent<Tarq_Controller>()) controller->Reload();
  }
}

ObjectList Tarq_Utilities::GetAllTarqObjects(bool getObjectsNotInScene) {
  const engine::Among among = getObjectsNotInScene ? engine::Among::AllLoaded : engine::Among::Scenes;
  ObjectList objects;
  std::unordered_set<engine::InstanceId> listed;
  const auto addOwnersOf = [&](const auto& components) {
    for (const auto& component : components) {
      // An object with both a controller and a state manager is listed once, where it was first
      // found.
      if (listed.insert(component->object().instanceId()).second) objects.emplace_back(component->object());
    }
  };
  addOwnersOf(Scene::FindComponents<Tarq_Controller>(among));
  addOwnersOf(Scene::FindComponents<Tarq_StateManager>(among));
  addOwnersOf(Scene::FindComponents<Tarq_WeaponPickUp>(among));
  return objects;
}

EntityList Tarq_Utilities::GetAllTarqEntitiesInRange(Vector3 startingPosition, float range, bool orderByClosest) {
  EntityList found;
  for (const auto& [object, entity] : TheRegistry().entries()) {
    if (object && object->activeInHierarchy() && Distance(object->position(), startingPosition) <= range) {
      found.push_back(entity);
    }
  }
  if (orderByClosest) {
    // Squared distances sort just as distances do. GetObjectBelowEntity takes the first match, so
    // it relies on this order.
    std::ranges::stable_sort(found, {}, [startingPosition](const EntityPtr& entity) {
      return SquaredDistance(entity->transform()->position(), startingPosition);
    });
  }
  return found;
}

}  // namespace tarq
