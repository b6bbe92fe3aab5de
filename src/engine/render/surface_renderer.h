#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class Mesh;
struct Look;

/// What plain and skinned mesh renderers share: a mesh, drawn with one material for each sub-mesh.
class SurfaceRenderer : public Renderer {
 public:
  SETTINGS_OF(SurfaceRenderer);
  SETTING(std::vector<Handle<Material>>, materials);  // the last one also serves the sub-meshes beyond it
  SETTING(Color, tint, 1, 1, 1, 1);                   // multiplies the colour of every material
  SETTING(bool, castShadows, true);                   // only opaque materials do
  SETTING(bool, receiveShadows, true);

  /// Absent when it has none.
  virtual Handle<Mesh> sharedMesh() const = 0;

  const Material& material() const override { return MaterialOf(0); }
  bool CastsShadows() const override { return castShadows; }

 protected:
  /// The sub-mesh's material with this renderer's overrides.
  Look LookOf(int subMesh) const;

 private:
  const Material& MaterialOf(int subMesh) const;
};

}  // namespace engine
