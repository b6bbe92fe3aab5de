#pragma once

#include "engine/render/surface_renderer.h"

namespace engine {

/// Gives its object a shape, for the MeshRenderer beside it and for whoever else asks.
class MeshHolder final : public Component {
 public:
  SETTINGS_OF(MeshHolder);
  SETTING(Handle<Mesh>, mesh);
};

/// Draws the mesh of the MeshHolder on its object.
class MeshRenderer final : public SurfaceRenderer {
 public:
  SETTINGS_OF(MeshRenderer, SurfaceRenderer);
  SETTING(bool, staticBatch,
          false);  // merged scenery: the whole mesh is drawn as one sub-mesh, with the first material

  Handle<Mesh> sharedMesh() const override;
  /// Without a mesh, a point at the object's position.
  Bounds bounds() const override;
  void Submit(const Camera& camera, DrawQueue& queue) const override;
};

}  // namespace engine
