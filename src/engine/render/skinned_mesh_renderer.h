#pragma once

#include "engine/render/surface_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Draws a mesh that is bent by bones. Only the bones place it; what a missing bone would move stays with the object.
class SkinnedMeshRenderer final : public SurfaceRenderer {
 public:
  SETTINGS_OF(SkinnedMeshRenderer, SurfaceRenderer);
  SETTING(Handle<Mesh>, mesh);
  SETTING(std::vector<Handle<SceneObject>>, bones);  // in the order of the mesh's inverse bind matrices

  Handle<Mesh> sharedMesh() const override { return mesh; }
  /// Round the present pose.
  Bounds bounds() const override;
  void Submit(const Camera& camera, DrawQueue& queue) const override;

 private:
  const SceneObject* BoneAt(std::size_t index) const { return index < bones.size() ? bones[index].Get() : nullptr; }
};

}  // namespace engine
