#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace engine {
class Material;
}

namespace engine::gltf {

class Document;

/// Makes the file's materials, in its order, and the textures that they use.
std::vector<Handle<Material>> LoadMaterials(const Document& document);

}  // namespace engine::gltf
