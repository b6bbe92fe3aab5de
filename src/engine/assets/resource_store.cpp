/*
 * Finds assets by path or name and loads their files on first use. The assets folder is listed
 * once; after that a request opens the files at its path, and a loader may ask for further files
 * in turn, so loads nest. What loaders make is owned in assets_ and listed by name and path
 * through handles, which turn null when their object goes. If a file fails, it and the files that
 * finished while it was open are undone together. Removed assets stay in memory until FreeRemoved
 * or Clear.
 */
#include "engine/assets/resource_store.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "engine/scene/component_type.h"
#include "engine/scene/object_index.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Sets the origins of templates apart from those of a scene's objects.
constexpr char kAssetMark = '|';
// Counts loads that are open at the same time: the 51st one fails.
constexpr int kLongestChainOfFiles = 50;

// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
std::string_view LastName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With an error code instead of exceptions, a missing folder simply yields an empty list.
  for (std::filesystem::recursive_directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
    if (entry->is_regular_file(error)) files.push_back(entry->path());
  }
  // Directories are walked in no particular order; sorting makes the order of loading the same on
  // every run.
  std::sort(files.begin(), files.end());
  return files;
}

void List(NameMap<std::vector<Handle<Object>>>& map, const std::string& key, Object& object) {
  if (!key.empty()) map[key].emplace_back(object);
}

// Works only once the object is gone, because it looks for handles that have become null. A key
// with nothing left is erased too.
void DropAbsent(NameMap<std::vector<Handle<Object>>>& map, const std::string& key) {
  const auto listed = map.find(key);
  if (listed == map.end()) return;
  std::erase(listed->second, nullptr);
  if (listed->second.empty()) map.erase(listed);
}

}  // namespace

AssetKinds& AssetKinds::Known() {
  // Created on first use, so it is ready even for code that runs before main.
  static AssetKinds kinds;
  return kinds;
}

std::string_view ResourceStore::AssetPathIn(std::string_view origin) {
  // For "|A/B|7" the second mark is at 4, so 3 characters from position 1 give "A/B".
  return origin.starts_with(kAssetMark) ? origin.substr(1, origin.find(kAssetMark, 1) - 1) : std::string_view();
}

Object* ResourceStore::Load(std::string_view path, KindTest isWanted) {
  // "Models/Clips#Run" opens the files at "Models/Clips"; the look-up below then uses the whole
  // path. Without a '#' the whole path is used for both.
  LoadFiles(path.substr(0, path.find('#')));
  if (!byPath_.contains(path)) MakeBuiltIn(path);
  const auto* loaded = FindIn(byPath_, path);
  // Several assets can share a path, such as those of a .json and a .png file of the same name, so
  // the wanted kind decides.
  for (const Handle<Object>& object : loaded != nullptr ? *loaded : none_) {
    if (object && isWanted(*object)) return object.Get();
  }
  return nullptr;
}

const std::vector<Handle<Object>>& ResourceStore::LoadAllNamed(std::string_view name) {
  ListFolderOnce();
  if (const auto* paths = FindIn(pathsByFileName_, name)) {
    for (const std::string& path : *paths) {
      LoadFiles(path);
      if (!byPath_.contains(path)) MakeBuiltIn(path);
    }
  }
  if (!byPath_.contains(name)) MakeBuiltIn(name);
  const auto* named = FindIn(byName_, name);
  // This is the store's own list, not a copy: later loads can change it, and it may hold null
  // handles.
  return named != nullptr ? *named : none_;
}

std::vector<std::string> ResourceStore::PathsBelow(std::string_view folder) {
  ListFolderOnce();
  // The slash keeps "Shaders" from matching "ShadersOld/Glow".
  const std::string start = std::string(folder) + "/";
  std::vector<std::string> paths;
  for (const auto& [path, files] : files_) {
    if (path.starts_with(start)) paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

const ResourceStore::Document* ResourceStore::FindDocument(std::string_view path) {
  // Parsing is separate from loading: a document can be read as the base of another without its
  // file being opened as an asset.
  if (const Document* known = FindIn(documents_, path)) return known;
  ListFolderOnce();
  if (const auto* files = FindIn(files_, path)) {
    for (const File& file : *files) {
      if (!file.location.ends_with(".json")) continue;
      return &documents_.emplace(path, Document{file.location, Json::Load(file.location)}).first->second;
    }
  }
  return nullptr;
}

Asset* ResourceStore::Find(InstanceId id) const {
  const auto found = assets_.find(id);
  return found != assets_.end() ? found->second.get() : nullptr;
}

void ResourceStore::Adopt(std::shared_ptr<Asset> asset, std::string name, std::string path) {
  asset->name_ = std::move(name);
  asset->path_ = std::move(path);
  List(byName_, asset->name_, *asset);
  List(byPath_, asset->path_, *asset);
  const InstanceId id = asset->instanceId();
  assets_.emplace(id, std::move(asset));
}

void ResourceStore::Adopt(SceneObject& root, const std::string& path) {
  List(byName_, std::string(LastName(path)), root);
  List(byPath_, path, root);
}

void ResourceStore::Remove(Asset& asset) {
  const auto owned = assets_.find(asset.instanceId());
  // An asset that the store no longer owns is left alone, so removing one twice does no harm.
  if (owned == assets_.end()) return;
  // Moving it here keeps the object alive, which the lines below and the caller's reference need.
  removed_.push_back(std::move(owned->second));
  assets_.erase(owned);
  // Must come before the lists are tidied, since DropAbsent erases only null handles.
  asset.Retire();
  DropAbsent(byName_, asset.name_);
  DropAbsent(byPath_, asset.path_);
}

void ResourceStore::Clear() {
  while (!assets_.empty()) {
    Remove(*assets_.rbegin()->second);
    // The list is emptied before its assets are destroyed, so a destructor that removes another
    // asset adds to a fresh list, not to the one being cleared.
    std::exchange(removed_, {}).clear();
  }
  FreeRemoved();
}

void ResourceStore::ListFolderOnce() {
  if (std::exchange(listed_, true)) return;
  const std::filesystem::path folder = World::Current().options().assetsFolder;
  for (const std::filesystem::path& location : ListFiles(folder)) {
    const AssetLoader* loader = FindIn(AssetKinds::Known().loaders, location.extension().native());
    const std::string path = location.lexically_relative(folder).replace_extension();
    if (loader == nullptr || path.starts_with("Scenes/")) continue;
    // Files that differ only in extension share one path, which is listed once under its name. The
    // test must precede the insertion below.
    if (!files_.contains(path)) pathsByFileName_[std::string(LastName(path))].push_back(path);
    files_[path].push_back({location, *loader});
  }
  for (const auto& [path, make] : AssetKinds::Known().builtIns) {
    auto& paths = pathsByFileName_[std::string(LastName(path))];
    paths.insert(std::upper_bound(paths.begin(), paths.end(), path), path);
  }
}

void ResourceStore::LoadFiles(std::string_view path) {
  ListFolderOnce();
  auto* files = FindIn(files_, path);
  if (files == nullptr) return;
  for (File& file : *files) {
    if (!file.opened) LoadFile(file, path);
  }
}

void ResourceStore::LoadFile(File& file, std::string_view path) {
  AssetFile loading(file.location, std::string(path));
  // Set up before the increment, so the depth is also restored when the chain is too long.
  const ScopeExit leave([this] { --loadDepth_; });
  if (++loadDepth_ > kLongestChainOfFiles) loading.Fail("too long a chain of assets that need one another");
  // Marked before the loader runs, so files that refer to each other find this one open and do not
  // load it again.
  file.opened = true;
  const std::size_t finishedBefore = finishedInOpenFiles_.size();
  try {
    file.loader(loading);
  } catch (...) {
    // A file that finished meanwhile may link to what this one made, which is now undone: it goes too, and a later
    // use loads it afresh.
    Undo({&file, std::string(path), loading.main_, std::move(loading.assets_)});
    // Entries below the mark finished before this file was opened and do not depend on it, so they
    // stay.
    for (; finishedInOpenFiles_.size() > finishedBefore; finishedInOpenFiles_.pop_back()) {
      Undo(finishedInOpenFiles_.back());
    }
    throw;
  }
  if (const auto root = loading.main_.As<SceneObject>()) {
    // A template at "Characters/Raider" gets "|Characters/Raider|", from which AssetPathIn
    // recovers the path.
    World::Service<ObjectIndex>().RecordOrigins(*root, fmt::format("{0}{1}{0}", kAssetMark, path));
  }
  if (loadDepth_ > 1) {
    // A file still open further out may yet fail, so this one must remain undoable. The pointer to
    // it stays valid because files_ does not change after the listing.
    finishedInOpenFiles_.push_back({&file, std::string(path), loading.main_, std::move(loading.assets_)});
  } else {
    finishedInOpenFiles_.clear();
  }
}

void ResourceStore::Undo(const LoadedFile& loaded) {
  // Lets the next request try the file again.
  loaded.file->opened = false;
  if (const auto root = loaded.main.As<SceneObject>()) {
    // Adopting it listed it by name and path; those keys go too, or a file that keeps failing adds two at every try.
    root->Destroy();
    DropAbsent(byName_, std::string(LastName(loaded.path)));
    DropAbsent(byPath_, loaded.path);
  }
  for (const Handle<Asset>& asset : loaded.assets) {
    if (asset) Remove(*asset);
  }
}

void ResourceStore::MakeBuiltIn(std::string_view path) {
  if (const BuiltInAssetMaker* make = FindIn(AssetKinds::Known().builtIns, path)) {
    Adopt((*make)(), std::string(LastName(path)), std::string(path));
  } else if (const ComponentType* type = ComponentType::Find(path)) {
    // The type's name serves as its path too, so both look-ups find it next time. A path that
    // matches neither kind makes nothing.
    Adopt(std::make_shared<ComponentTypeAsset>(*type), type->name(), type->name());
  }
}

}  // namespace engine
