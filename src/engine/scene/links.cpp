// The JSON form of a link is null, or an object with:
//   "run", "id"           which run of the program wrote it, and the target's identifier in that run;
//   "asset"               the path of the asset or template, when the target is one or lies in one;
//   "path"                the origin of the scene object, when it was loaded from a file;
//   "component", "index"  for a component, its type and its place among the object's components of that type,
//                         counting those since destroyed.

#include "engine/core/links.h"

#include <fmt/core.h>

#include <random>

#include "engine/assets/resource_store.h"
#include "engine/scene/component_type.h"
#include "engine/scene/name_search.h"
#include "engine/scene/object_index.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Identifiers start over in every world, so a link also says which world its identifier belongs to.
struct RunToken {
  RunToken() {
    std::random_device device;
    text = fmt::format("{:08x}{:08x}", device(), device());
  }
  std::string text;
};

ObjectIndex& Index() { return World::Service<ObjectIndex>(); }

void WriteOrigin(const SceneObject& object, Json& link) {
  if (object.origin().empty()) return;
  const std::string_view asset = ResourceStore::AssetPathIn(object.origin());
  if (!asset.empty()) link.Add("asset", std::string(asset));
  link.Add("path", object.origin());
}

/// Which members are used depends on what the world holds, but whether a link can be read must not.
void CheckForm(const DataNode& link) {
  if (link.source().handWritten) link.AllowOnly({"run", "id", "asset", "path", "component", "index"});
  for (const std::string_view name : {"run", "asset", "path", "component"}) {
    if (const auto member = link.Find(name)) member->AsText();
  }
  if (link.Find("run")) link.Require("id").AsInt();
  if (link.Find("component")) link.Require("index").AsInt();
}

Object* FindLiving(const DataNode& link) {
  const auto run = link.Find("run");
  if (!run || run->AsText() != World::Service<RunToken>().text) return nullptr;
  const InstanceId id = link.Require("id").AsInt();
  Object* found = Index().Find(id);
  return found != nullptr ? found : World::Service<ResourceStore>().Find(id);
}

Object* FindByOrigin(const DataNode& link, KindTest isWanted) {
  const auto asset = link.Find("asset");
  const auto path = link.Find("path");
  if (!path) return asset ? Resources::Load(asset->AsText(), isWanted) : nullptr;
  if (asset) Resources::Load<SceneObject>(asset->AsText());

  const ObjectIndex::Objects& candidates = Index().WithOrigin(path->AsText());
  if (candidates.empty()) return nullptr;
  SceneObject* object = candidates.begin()->second;
  const auto typeName = link.Find("component");
  if (!typeName) return object;
  return Index().NamesakeAt(*object, typeName->AsText(), link.Require("index").AsInt());
}

/// The object itself, or its first component, whichever is of the wanted kind.
Object* WantedPartOf(SceneObject& object, KindTest isWanted) {
  if (isWanted(object)) return &object;
  for (const auto& component : object.components()) {
    if (isWanted(*component)) return component.get();
  }
  return nullptr;
}

std::vector<SceneObject*> RootsOfRunningScene() {
  std::vector<SceneObject*> roots;
  for (const auto& [id, object] : Index().objects()) {
    if (!object->parent() && object->inScene()) roots.push_back(object.get());
  }
  return roots;
}

SceneObject* FindSceneObject(const DataSource& source, std::string_view text, KindTest isWanted) {
  // Most texts name assets, and are told from the names of objects without a search.
  if (Index().Named(text).empty() && Index().Named(text.substr(0, text.find('/'))).empty()) return nullptr;

  const auto accepts = [isWanted](SceneObject& object) { return WantedPartOf(object, isWanted) != nullptr; };
  const auto findFrom = [&](SceneObject& top, const SceneObject* searched) {
    SceneObject* found = FollowPath(top, text);
    if (found != nullptr && accepts(*found)) return found;
    return &top != searched ? FindBelow(top, text, accepts) : nullptr;
  };
  const SceneObject* searched = nullptr;
  for (const SceneObject* scope = source.holder; scope != nullptr; scope = scope->parent().Get()) {
    if (SceneObject* found = FindBelow(*scope, text, accepts, searched)) return found;
    searched = scope;
  }
  if (SceneObject* found = searched != nullptr ? findFrom(searched->root(), searched) : nullptr) return found;
  for (SceneObject* root : source.roots != nullptr ? *source.roots : RootsOfRunningScene()) {
    if (SceneObject* found = findFrom(*root, searched)) return found;
  }
  return nullptr;
}

Object* FindAsset(std::string_view text, KindTest isWanted) {
  if (Object* asset = Resources::Load(text, isWanted)) return asset;
  const Handle<SceneObject> found = Resources::Load<SceneObject>(text);
  if (Object* part = found ? WantedPartOf(*found, isWanted) : nullptr) return part;
  return Resources::FindByName(text, isWanted);
}

}  // namespace

Json WriteLink(const Object* target) {
  if (target == nullptr) return {};
  Json link = Json::Object();
  link.Add("run", World::Service<RunToken>().text);
  link.Add("id", target->instanceId());
  if (const auto* asset = dynamic_cast<const Asset*>(target)) {
    if (!asset->path().empty()) link.Add("asset", asset->path());
  } else if (const auto* component = dynamic_cast<const Component*>(target)) {
    WriteOrigin(component->object(), link);
    link.Add("component", component->type().name());
    link.Add("index", Index().PlaceAmongNamesakes(*component));
  } else {
    WriteOrigin(static_cast<const SceneObject&>(*target), link);
  }
  return link;
}

Object* ReadLink(const DataNode& node, KindTest isWanted) {
  if (node.json().isNull()) return nullptr;
  if (node.Is(Json::Kind::Text)) {
    Object* found = FindLinkByName(node, isWanted);
    if (found == nullptr && node.source().handWritten && !node.AsText().empty()) {
      node.Fail(fmt::format("no object or asset of the right kind is called \"{}\"", node.AsText()));
    }
    return found;
  }
  if (!node.Is(Json::Kind::Object)) node.Fail("expected the name of an object or the path of an asset");
  CheckForm(node);
  if (!node.source().followsLinks) return nullptr;
  Object* found = FindLiving(node);
  if (found == nullptr) found = FindByOrigin(node, isWanted);
  return found != nullptr && isWanted(*found) ? found : nullptr;
}

Object* FindLinkByName(const DataNode& node, KindTest isWanted) {
  const std::string& text = node.AsText();
  if (text.empty() || !node.source().followsLinks) return nullptr;
  if (SceneObject* object = FindSceneObject(node.source(), text, isWanted)) return WantedPartOf(*object, isWanted);
  return FindAsset(text, isWanted);
}

}  // namespace engine
