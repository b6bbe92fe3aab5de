#pragma once

#include <cstddef>
#include <map>
#include <utility>

#include "engine/assets/gltf/document.h"

namespace engine {
class Mesh;
}

namespace engine::gltf {

/// Counts what the file's meshes build. Primitives, and meshes used with several skins, each copy the accessors
/// that they name, so a small file could otherwise build more than memory holds.
struct MeshBudget {
  std::size_t vertices = 0;
  std::size_t indices = 0;
};

/// Makes the file's meshes as they are asked for. Each primitive becomes a sub-mesh.
class Meshes {
 public:
  static constexpr int kNoSkin = -1;

  explicit Meshes(const Document& document) : document_(document) {}

  /// A mesh holds its bind pose, so there is one for each skin that it is used with.
  Mesh& Get(int mesh, int skin);
  /// Makes those that no node uses.
  void LoadTheRest();

 private:
  const Document& document_;
  PartNames names_{"Mesh"};
  std::map<std::pair<int, int>, Mesh*> loaded_;
  MeshBudget budget_;
};

}  // namespace engine::gltf
