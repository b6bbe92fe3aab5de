#include "engine/assets/gltf/clips.h"
#include "engine/assets/gltf/document.h"
#include "engine/assets/gltf/nodes.h"

namespace engine::gltf {
namespace {

/// A model loads as a template; its meshes, materials, textures and clips are sub-assets under their own names.
void LoadModel(AssetFile& file) {
  const Document document(file);
  LoadNodes(document);
  LoadClips(document);
}

}  // namespace

REGISTER_ASSET_LOADER(".gltf", LoadModel);
REGISTER_ASSET_LOADER(".glb", LoadModel);

}  // namespace engine::gltf
