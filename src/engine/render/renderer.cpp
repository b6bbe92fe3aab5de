/*
 * Gives renderers their shared behaviour: joining and leaving the rendering service, the
 * visibility test and the choice of shader. An override comes first, then the material's own
 * shader, then the standard one.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/rendering.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Handle<Shader> ShaderOf(const Material& material) { return material.shader ? material.shader : Shader::Standard(); }

}  // namespace

bool Renderer::IsVisible() const {
  if (!live()) return false;
  const Bounds box = bounds();
  const std::vector<Camera*>& cameras = World::Service<Rendering>().cameras();
  return std::any_of(cameras.begin(), cameras.end(), [&](const Camera* camera) {
    // One camera is enough, but it must both show the object's layer and have the box in view.
    return camera->layers.Contains(object().layer()) && camera->frustum().Intersects(box);
  });
}

const Material& Renderer::material() const { return Material::Default(); }

Handle<Shader> Renderer::shader() const { return shaderOverride_ ? shaderOverride_ : ShaderOf(material()); }

void Renderer::SetShader(const Handle<Shader>& shader) {
  // The material's own shader is stored as no override, so that later materials with other shaders
  // are not forced to use it.
  shaderOverride_ = shader.Get() == ShaderOf(material()).Get() ? nullptr : shader;
}

void Renderer::OnEnable() { World::Service<Rendering>().Add(*this); }

void Renderer::OnDisable() { World::Service<Rendering>().Remove(*this); }

}  // namespace engine
