#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/core/json.h"
#include "engine/core/name_map.h"

namespace engine {

/// The service behind Resources: knows the files of the assets folder, loads each once and owns what comes of it.
class ResourceStore {
 public:
  struct Document {
    std::string file;
    Json json;
  };

  /// The path of the template that an object's origin lies in; empty for the origin of a scene's object.
  static std::string_view AssetPathIn(std::string_view origin);

  Object* Load(std::string_view path, KindTest isWanted);
  const std::vector<Handle<Object>>& LoadAllNamed(std::string_view name);
  std::vector<std::string> PathsBelow(std::string_view folder);
  /// The parsed JSON file at this path; null when there is none.
  const Document* FindDocument(std::string_view path);
  Asset* Find(InstanceId id) const;

  void Adopt(std::shared_ptr<Asset> asset, std::string name, std::string path);
  /// Makes a file's template known. It can be found while it is still being filled, so files may name each other.
  void Adopt(SceneObject& root, const std::string& path);
  void Remove(Asset& asset);
  void FreeRemoved() { removed_.clear(); }
  void Clear();

 private:
  struct File {
    std::string location;  // on disk
    AssetLoader loader;
    bool opened = false;
  };
  /// What a file made, to be undone if it, or a file that was open while it loaded, fails.
  struct LoadedFile {
    File* file;
    std::string path;
    Handle<Object> main;
    std::vector<Handle<Asset>> assets;
  };

  /// Only files found by listing the folder are ever opened, so no path in the data can lead out of it.
  void ListFolderOnce();
  void LoadFiles(std::string_view path);
  void LoadFile(File& file, std::string_view path);
  void Undo(const LoadedFile& loaded);
  void MakeBuiltIn(std::string_view path);

  bool listed_ = false;
  int loadDepth_ = 0;
  std::vector<LoadedFile> finishedInOpenFiles_;        // files whose loads ended while another's was still going on
  NameMap<std::vector<File>> files_;                   // by path
  NameMap<std::vector<std::string>> pathsByFileName_;  // without folder and extension
  NameMap<Document> documents_;
  std::map<InstanceId, std::shared_ptr<Asset>> assets_;
  NameMap<std::vector<Handle<Object>>> byPath_;
  NameMap<std::vector<Handle<Object>>> byName_;
  std::vector<std::shared_ptr<Asset>> removed_;
  std::vector<Handle<Object>> none_;
};

/// The kinds of file and the built-in assets that the program was linked with.
struct AssetKinds {
  NameMap<AssetLoader> loaders;
  NameMap<BuiltInAssetMaker> builtIns;
  NameMap<DataAssetType> dataTypes;

  static AssetKinds& Known();
};

}  // namespace engine
