#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/links.h"

namespace engine {

/// The current world's assets. A path is relative to the assets folder and has no extension: "Characters/Raider".
/// A part of a file is named after a '#': "Models/Clips#Run". Each file is loaded once.
///
/// A JSON file with a "type" is a data asset of that class; any other JSON file, and a model, is a template and loads
/// as a SceneObject. A file that is there but damaged throws DataError.
struct Resources {
  /// Absent when there is no such asset of this kind.
  template <class T>
  static Handle<T> Load(std::string_view path) {
    return static_cast<T*>(Load(path, IsKind<T>));
  }
  static Object* Load(std::string_view path, KindTest isWanted);

  /// The first asset of this kind that bears this name. Files of that name, in any folder, are loaded first.
  /// A name that matches nothing costs two hash look-ups.
  template <class T>
  static Handle<T> FindByName(std::string_view name) {
    return static_cast<T*>(FindByName(name, IsKind<T>));
  }
  static Object* FindByName(std::string_view name, KindTest isWanted);
  /// All of them, in the order in which they were loaded.
  static std::vector<Handle<Object>> FindAllByName(std::string_view name);
  /// The paths of the files below this folder, in order, without loading them: "Shaders" gives "Shaders/Tarq/Glow".
  static std::vector<std::string> PathsBelow(std::string_view folder);

  /// An asset made at run time. It can be found by its name, but has no path.
  template <class T, class... Arguments>
  static T& Create(std::string name, Arguments&&... arguments) {
    auto asset = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    Adopt(asset, std::move(name), {});
    return *asset;
  }

  /// Takes ownership of an asset. One with a path, such as a built-in mesh, can be loaded by that path.
  static void Adopt(std::shared_ptr<Asset> asset, std::string name, std::string path);
};

}  // namespace engine
