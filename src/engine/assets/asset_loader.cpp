/*
 * Adds loaders, built-in makers and data types to the tables in AssetKinds::Known, and carries out
 * what a loader asks of its AssetFile. Each thing made is handed to the resource store under the
 * file's path. The AssetFile keeps only handles: main_ for what the path itself stands for,
 * assets_ for assets, main or part.
 */
#include "engine/assets/asset_loader.h"

#include <fmt/core.h>

#include "engine/assets/resource_store.h"
#include "engine/core/files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void RegisterAssetLoader(std::string extension, AssetLoader loader) {
  AssetKinds::Known().loaders.emplace(std::move(extension), loader);
}

void RegisterBuiltInAsset(std::string path, BuiltInAssetMaker make) {
  AssetKinds::Known().builtIns.emplace(std::move(path), make);
}

void RegisterDataAssetType(std::string name, DataAssetType type) {
  AssetKinds::Known().dataTypes.emplace(std::move(name), type);
}

AssetFile::AssetFile(std::string file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string AssetFile::name() const { return path_.substr(path_.rfind('/') + 1); }

std::string AssetFile::ReadBytes() const {
  try {
    return ReadFile(file_);
  } catch (const FileError& error) {
    throw DataError(error.what());
  }
}

void AssetFile::Fail(std::string_view problem) const { throw DataError(fmt::format("{}: {}", file_, problem)); }

SceneObject& AssetFile::CreateMainTemplate() {
  SceneObject& root = SceneObject::CreateTemplate(name());
  main_ = root;
  World::Service<ResourceStore>().Adopt(root, path_);
  return root;
}

Asset& AssetFile::Add(std::shared_ptr<Asset> asset, std::string partName) {
  // Taken first, as the pointer is moved from below.
  Asset& added = *asset;
  assets_.emplace_back(added);
  if (partName.empty()) {
    main_ = added;
    Resources::Adopt(std::move(asset), name(), path_);
  } else {
    // Built before partName is moved from: "Models/Hero" and "Run" give "Models/Hero#Run".
    std::string partPath = path_ + '#' + partName;
    Resources::Adopt(std::move(asset), std::move(partName), std::move(partPath));
  }
  return added;
}

}  // namespace engine
