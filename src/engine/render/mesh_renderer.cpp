/*
 * Draws the mesh that the MeshHolder on the same object refers to. Both bounds and Submit look it
 * up through sharedMesh on each call, so a swapped mesh needs no notice.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/draw_queue.h"
#include "engine/render/material.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace engine {

REGISTER_COMPONENT(MeshHolder);
REGISTER_COMPONENT(MeshRenderer);

Handle<Mesh> MeshRenderer::sharedMesh() const {
  const Handle<MeshHolder> holder = object().GetComponent<MeshHolder>();
  return holder ? holder->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Handle<Mesh> mesh = sharedMesh();
  return mesh ? mesh->bounds().Transformed(object().worldTransform()) : Bounds{object().position(), {}};
}

void MeshRenderer::Submit(const Camera& /*camera*/, DrawQueue& queue) const {
  const Handle<Mesh> mesh = sharedMesh();
  if (!mesh) return;
  const DrawQueue::Pose pose = queue.AddPose(object().worldTransform());
  if (staticBatch) {
    // One range over all the indices makes one draw, however many sub-meshes there are.
    queue.AddMesh(*mesh, {0, static_cast<std::uint32_t>(mesh->indices().size())}, pose, LookOf(0));
    return;
  }
  // Sub-mesh i takes look i, and all of them share the pose added above.
  for (int i = 0; i < mesh->subMeshCount(); ++i) queue.AddMesh(*mesh, mesh->subMeshes()[i], pose, LookOf(i));
}

}  // namespace engine
