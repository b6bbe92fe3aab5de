/*
 * Settles how a sub-mesh looks: its material comes first, then this renderer's tint, shadow
 * setting and overrides go on top.
 */
#include "engine/render/surface_renderer.h"

#include "engine/render/draw_queue.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace engine {

const Material& SurfaceRenderer::MaterialOf(int subMesh) const {
  // With two materials, sub-mesh 5 takes min(5, 1) = 1. An empty list or an empty handle leads to
  // the default material.
  const Material* chosen =
      materials.empty() ? nullptr : materials[std::min<std::size_t>(subMesh, materials.size() - 1)].Get();
  return chosen != nullptr ? *chosen : Material::Default();
}

Look SurfaceRenderer::LookOf(int subMesh) const {
  Look look = Look::Of(MaterialOf(subMesh));
  look.color = look.color * tint;
  look.receiveShadows = receiveShadows;
  if (shaderOverride()) look.shader = shaderOverride().Get();
  look.Override(overrides());
  return look;
}

}  // namespace engine
