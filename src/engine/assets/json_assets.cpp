// Loads JSON files: data assets and templates.

#include <fmt/core.h>

#include <algorithm>

#include "engine/assets/resource_store.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using Document = ResourceStore::Document;

/// The document and those that it builds on, the most basic one first.
std::vector<const Document*> Ancestry(const Document& document) {
  std::vector<const Document*> chain = {&document};
  for (;;) {
    const DataSource source{.file = chain.front()->file};
    // Each round reads the front of the chain, the most basic document found so far. For A built
    // on B built on C the chain grows from {A} to {B, A} to {C, B, A}, and C, which names no
    // template, ends the search.
    const auto base = DataNode(chain.front()->json, source).Find("template");
    if (!base) return chain;
    const Document* next = World::Service<ResourceStore>().FindDocument(base->AsText());
    const Json* type = next != nullptr ? next->json.Find("type") : nullptr;
    // The type of the starting document can be read unchecked, because LoadJsonFile sends only
    // documents with a "type" this way.
    if (type == nullptr || *type != *document.json.Find("type")) {
      base->Fail(fmt::format("there is no asset \"{}\" of the same type", base->AsText()));
    }
    // Without this check two files that name each other would keep the loop going for ever.
    // Comparing addresses relies on FindDocument handing out its stored entry for a path it has
    // parsed before.
    if (std::find(chain.begin(), chain.end(), next) != chain.end()) base->Fail("this asset builds on itself");
    chain.insert(chain.begin(), next);
  }
}

void LoadDataAsset(AssetFile& file, const Document& document) {
  static constexpr std::string_view kNotSettings[] = {"type", "template"};
  const DataSource ownSource{.file = document.file};
  const DataNode typeName = DataNode(document.json, ownSource).Require("type");
  const DataAssetType* type = FindIn(AssetKinds::Known().dataTypes, typeName.AsText());
  if (type == nullptr) typeName.Fail(fmt::format("there is no kind of asset \"{}\"", typeName.AsText()));

  Asset& asset = file.Add(type->create(), {});
  // An asset outlives every scene, so its links must not lead into one.
  const std::vector<SceneObject*> noScene;
  // The most basic layer is read first, so where two layers give the same setting, the one that
  // builds on the other has the last word.
  for (const Document* layer : Ancestry(document)) {
    const DataSource source{.file = layer->file, .roots = &noScene};
    type->settings().Read(type->settingsOwner(asset), DataNode(layer->json, source), kNotSettings);
  }
}

void LoadJsonFile(AssetFile& file) {
  // This is the loader for ".json", so the store has listed such a file under this path and the
  // look-up is not null.
  const Document& document = *World::Service<ResourceStore>().FindDocument(file.path());
  if (document.json.Find("type") != nullptr) {
    LoadDataAsset(file, document);
  } else {
    SceneBuilder::BuildTemplate(file.CreateMainTemplate(), document.json, document.file);
  }
}
REGISTER_ASSET_LOADER(".json", LoadJsonFile);

}  // namespace
}  // namespace engine
