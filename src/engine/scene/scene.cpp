/*
 * Answers questions about the current world's scene without keeping state of its own. Loading and
 * the scene's status go to the SceneLoader; look-ups take a list from the ObjectIndex and filter
 * it with IsAmong. Those lists are ordered by instance id, so results need no sorting, except in
 * ComponentsOfKind, which joins several of them.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/scene/object_index.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

const ObjectIndex& Index() { return World::Service<ObjectIndex>(); }

bool IsAmong(const SceneObject& object, Among among) {
  if (among == Among::Active) return object.activeInHierarchy();
  return among == Among::AllLoaded || object.inScene();
}

/// The first object below `object`, depth first, that the path leads to and that is among those asked for: a namesake
/// that is not may come before it at any step of the way.
SceneObject* FollowAmong(const SceneObject& object, std::string_view path, Among among) {
  for (SceneObject* child : object.children()) {
    // Names are compared as prefixes rather than by cutting the path at each slash, so a child
    // named "A/B" can match the start of "A/B/C". The rest must be empty or begin with a slash:
    // for the path "Player", a child named "Play" leaves "er" and is passed over.
    if (!path.starts_with(child->name())) continue;
    const std::string_view rest = path.substr(child->name().size());
    if (rest.empty() && IsAmong(*child, among)) return child;
    if (rest.empty() || rest.front() != '/') continue;
    // A branch that leads nowhere does not end the search; the next sibling of the same name gets
    // its turn.
    if (SceneObject* found = FollowAmong(*child, rest.substr(1), among)) return found;
  }
  return nullptr;
}

Handle<SceneObject> First(const ObjectIndex::Objects& objects, Among among) {
  for (const auto& [id, object] : objects) {
    if (IsAmong(*object, among)) return object;
  }
  return nullptr;
}

// A template because the index holds shared pointers in objects() and plain ones in its other
// maps; both are dereferenced alike.
template <class Objects>
std::vector<Handle<SceneObject>> All(const Objects& objects, Among among) {
  std::vector<Handle<SceneObject>> found;
  for (const auto& [id, object] : objects) {
    if (IsAmong(*object, among)) found.emplace_back(*object);
  }
  return found;
}

}  // namespace

const std::string& Scene::name() { return World::Service<SceneLoader>().activeName(); }

std::uint64_t Scene::replacements() { return World::Service<SceneLoader>().replacements(); }

bool Scene::replacing() { return World::Service<SceneLoader>().clearing(); }

bool Scene::Exists(std::string_view nameOrFile) { return FileExists(SceneLoader::FileOf(nameOrFile)); }

std::shared_ptr<const SceneLoad> Scene::Load(std::string nameOrFile) {
  return World::Service<SceneLoader>().Request(std::move(nameOrFile));
}

void Scene::LoadNow(std::string_view nameOrFile) { World::Service<SceneLoader>().LoadNow(nameOrFile); }

void Scene::LoadNow(const Json& document, std::string sceneName, std::string file) {
  World::Service<SceneLoader>().Replace(document, std::move(sceneName), std::move(file));
}

Handle<SceneObject> Scene::Find(std::string_view objectName, Among among) {
  return First(Index().Named(objectName), among);
}

std::vector<Handle<SceneObject>> Scene::FindAll(std::string_view objectName, Among among) {
  return All(Index().Named(objectName), among);
}

Handle<SceneObject> Scene::FindByPath(std::string_view nameOrPath, Among among) {
  // The whole text is tried as a name first, so an object that is itself named "Menu/Play" comes
  // before one found by that path.
  if (Handle<SceneObject> named = Find(nameOrPath, among)) return named;
  const std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) return nullptr;
  // Each object with the first name is tried in turn, since only some may have the rest of the
  // path below them. The filter applies to the object at the end of the path, not to this one.
  for (const auto& [id, start] : Index().Named(nameOrPath.substr(0, slash))) {
    if (SceneObject* found = FollowAmong(*start, nameOrPath.substr(slash + 1), among)) return found;
  }
  return nullptr;
}

Handle<SceneObject> Scene::FindWithTag(std::string_view tag) { return First(Index().Tagged(tag), Among::Active); }

std::vector<Handle<SceneObject>> Scene::FindAllWithTag(std::string_view tag) {
  return All(Index().Tagged(tag), Among::Active);
}

std::vector<Handle<SceneObject>> Scene::AllObjects(Among among) { return All(Index().objects(), among); }

std::vector<Component*> Scene::ComponentsOfKind(const detail::ComponentKind& kind, Among among) {
  std::vector<Component*> found;
  for (const ObjectIndex::Components& ofType : Index().components()) {
    // A list holds components of a single type, so its first one answers for all of them.
    if (ofType.empty() || ofType.begin()->second->AsKind(kind) == nullptr) continue;
    const auto earlier = static_cast<std::ptrdiff_t>(found.size());
    for (const auto& [id, component] : ofType) {
      if (IsAmong(component->object(), among)) found.push_back(component);
    }
    // Both halves are already sorted by id: what earlier types gave, and what this type has just
    // added. Ids 2 and 9 followed by 4 and 5 become 2, 4, 5, 9. Without the merge the result would
    // be grouped by type.
    std::inplace_merge(found.begin(), found.begin() + earlier, found.end(),
                       [](const Component* a, const Component* b) { return a->instanceId() < b->instanceId(); });
  }
  return found;
}

}  // namespace engine
