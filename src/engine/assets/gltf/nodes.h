#pragma once

#include <string>

namespace engine::gltf {

class Document;

/// Makes the file's template out of the nodes of its scene, with their meshes, skins and materials.
void LoadNodes(const Document& document);

/// The name of a node's scene object, by which clips find it.
std::string NodeName(const Document& document, int node);

}  // namespace engine::gltf
