/*
 * Places a skinned mesh by its bones, for its bounds and for drawing. Both walk the mesh's bone
 * list and ask BoneAt for the scene object, falling back to this object's own transform where a
 * bone is missing.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/render/draw_queue.h"
#include "engine/render/material.h"
#include "engine/scene/component_type.h"

namespace engine {

REGISTER_COMPONENT(SkinnedMeshRenderer);

Bounds SkinnedMeshRenderer::bounds() const {
  if (!mesh) return {object().position(), {}};
  const auto atRest = [this] { return mesh->bounds().Transformed(object().worldTransform()); };
  std::optional<Bounds> whole;
  for (std::size_t i = 0; i < mesh->boneBounds().size(); ++i) {
    const std::optional<Bounds>& moved = mesh->boneBounds()[i];
    if (!moved) continue;
    const SceneObject* bone = BoneAt(i);
    const Bounds part = bone != nullptr ? moved->Transformed(bone->worldTransform()) : atRest();
    // Starting from the first part, not from an empty box, keeps the origin out of the result.
    if (!whole) whole = part;
    whole->Include(part);
  }
  return whole ? *whole : atRest();
}

void SkinnedMeshRenderer::Submit(const Camera& /*camera*/, DrawQueue& queue) const {
  if (!mesh) return;
  const std::vector<Matrix4>& inverseBinds = mesh->inverseBindMatrices();
  std::array<WorldMatrix, Mesh::kMaxBones> matrices;
  for (std::size_t i = 0; i < inverseBinds.size(); ++i) {
    const SceneObject* bone = BoneAt(i);
    // The inverse bind matrix takes a vertex from the mesh's rest pose into the bone's space, and
    // the bone's transform takes it on into the world. Without a bone, the vertex stays at rest
    // under the object.
    matrices[i] = bone != nullptr ? WorldMatrix::Of(bone->worldTransform()) * inverseBinds[i]
                                  : WorldMatrix::Of(object().worldTransform());
  }
  const DrawQueue::Pose pose = mesh->skinned() ? queue.AddSkinnedPose({matrices.data(), inverseBinds.size()})
                                               : queue.AddPose(object().worldTransform());
  for (int i = 0; i < mesh->subMeshCount(); ++i) queue.AddMesh(*mesh, mesh->subMeshes()[i], pose, LookOf(i));
}

}  // namespace engine
