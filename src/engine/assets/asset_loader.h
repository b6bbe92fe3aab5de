#pragma once

// For source files that teach the resource store a kind of file or a class of data assets.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/settings_table.h"

namespace engine {

/// One file while it is being loaded. What a loader makes goes through here, and is dropped again if it fails.
class AssetFile {
 public:
  AssetFile(std::string file, std::string path);

  /// Where it lies on disk.
  const std::string& file() const { return file_; }
  /// "Models/Hero"
  const std::string& path() const { return path_; }
  /// "Hero"
  std::string name() const;
  std::string ReadBytes() const;
  /// Throws DataError with the file's name.
  [[noreturn]] void Fail(std::string_view problem) const;

  /// The asset that the file's path stands for.
  template <class T, class... Arguments>
  T& CreateMain(Arguments&&... arguments) {
    return static_cast<T&>(Add(std::make_shared<T>(std::forward<Arguments>(arguments)...), {}));
  }
  /// An asset that loads as "path#partName".
  template <class T, class... Arguments>
  T& CreatePart(std::string partName, Arguments&&... arguments) {
    return static_cast<T&>(Add(std::make_shared<T>(std::forward<Arguments>(arguments)...), std::move(partName)));
  }
  /// An empty template, named like the file, that the file's path stands for. Give it descendants made by
  /// SceneObject::CreateTemplate.
  SceneObject& CreateMainTemplate();
  /// An empty part name makes it the main asset.
  Asset& Add(std::shared_ptr<Asset> asset, std::string partName);

 private:
  friend class ResourceStore;

  std::string file_;
  std::string path_;
  Handle<Object> main_;
  std::vector<Handle<Asset>> assets_;
};

using AssetLoader = void (*)(AssetFile& file);
/// `extension` starts with its dot.
void RegisterAssetLoader(std::string extension, AssetLoader loader);

/// Makes an asset that needs no file, when its path is first asked for.
using BuiltInAssetMaker = std::shared_ptr<Asset> (*)();
void RegisterBuiltInAsset(std::string path, BuiltInAssetMaker make);

struct DataAssetType {
  std::shared_ptr<Asset> (*create)();
  const SettingsTable& (*settings)();
  void* (*settingsOwner)(Asset& asset);
};
void RegisterDataAssetType(std::string name, DataAssetType type);

namespace detail {

template <class T>
DataAssetType DescribeDataAsset() {
  return {[]() -> std::shared_ptr<Asset> { return std::make_shared<T>(); }, T::settingsTable,
          [](Asset& asset) -> void* { return static_cast<T*>(&asset); }};
}

}  // namespace detail
}  // namespace engine

#define REGISTER_ASSET_LOADER(extension, loader) ENGINE_AT_STARTUP(::engine::RegisterAssetLoader(extension, loader))
#define REGISTER_BUILT_IN_ASSET(path, ...) ENGINE_AT_STARTUP(::engine::RegisterBuiltInAsset(path, __VA_ARGS__))

/// Expands the settings of an Asset class and lets files of the form {"type": "Class", settings...} load as it.
/// Such a file may name another as its "template", and then overrides that one's settings.
#define REGISTER_DATA_ASSET(Type) \
  DEFINE_SETTINGS(Type);          \
  ENGINE_AT_STARTUP(::engine::RegisterDataAssetType(#Type, ::engine::detail::DescribeDataAsset<Type>()))
