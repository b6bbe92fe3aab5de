/*
 * Helpers that build the materials, shapes and texture shared by the render tests. They return
 * references, so a test can go on changing what it has made; UnlitMaterial builds on LitMaterial,
 * and the AddShape for a primitive's name on the one for a mesh.
 */
#pragma once

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/render_test.h"

namespace engine {

inline Material& LitMaterial(Color color) {
  Material& material = Resources::Create<Material>("Test material");
  material.color = color;
  return material;
}

inline Material& UnlitMaterial(Color color, BlendMode blend = BlendMode::Opaque) {
  Material& material = LitMaterial(color);
  material.lit = false;
  material.blend = blend;
  return material;
}

inline MeshRenderer& AddShape(const Handle<Mesh>& mesh, Vector3 position, Material& material) {
  SceneObject& object = WorldTest::CreateAt("Shape", position);
  object.AddComponent<MeshHolder>().mesh = mesh;
  // The list is set to exactly one material; a test with several sub-meshes appends the others
  // itself.
  return object.AddComponent<MeshRenderer>([&](MeshRenderer& renderer) { renderer.materials = {material}; });
}

inline MeshRenderer& AddShape(const std::string& primitive, Vector3 position, Material& material) {
  return AddShape(Resources::Load<Mesh>("Primitives/" + primitive), position, material);
}

/// Red and green above, blue and mid grey below.
inline Texture& FourColorTexture() {
  // Row 0 is the upper one. The texel at (1, 1) is left at the grey fill, and smoothing is off so
  // that neighbouring colours don't mix.
  Bitmap bitmap(2, 2, Pixel::From(Color::Grey()));
  bitmap.at(0, 0) = Pixel::From(Color::Red());
  bitmap.at(1, 0) = Pixel::From(Color::Green());
  bitmap.at(0, 1) = Pixel::From(Color::Blue());
  return Resources::Create<Texture>("Four colours", bitmap, Sampling{.smooth = false, .mipmaps = false});
}

}  // namespace engine
