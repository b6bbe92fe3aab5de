/*
 * Passes requests for assets on to the current world's ResourceStore and keeps no state of its
 * own. The store's lists may hold handles to assets that are gone, so the searches by name leave
 * those out.
 */
#include "engine/assets/resources.h"

#include "engine/assets/resource_store.h"
#include "engine/scene/world.h"

namespace engine {

// The object itself stays in memory until the store frees what was removed.
void Asset::Destroy() { World::Service<ResourceStore>().Remove(*this); }

Object* Resources::Load(std::string_view path, KindTest isWanted) {
  return World::Service<ResourceStore>().Load(path, isWanted);
}

Object* Resources::FindByName(std::string_view name, KindTest isWanted) {
  for (const Handle<Object>& object : World::Service<ResourceStore>().LoadAllNamed(name)) {
    if (object && isWanted(*object)) return object.Get();
  }
  return nullptr;
}

std::vector<Handle<Object>> Resources::FindAllByName(std::string_view name) {
  // A copy, so that dropping null handles leaves the store's list untouched.
  std::vector<Handle<Object>> found = World::Service<ResourceStore>().LoadAllNamed(name);
  std::erase(found, nullptr);
  return found;
}

std::vector<std::string> Resources::PathsBelow(std::string_view folder) {
  return World::Service<ResourceStore>().PathsBelow(folder);
}

void Resources::Adopt(std::shared_ptr<Asset> asset, std::string name, std::string path) {
  World::Service<ResourceStore>().Adopt(std::move(asset), std::move(name), std::move(path));
}

}  // namespace engine
