#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace engine {
class CommandList;
class Mesh;
}  // namespace engine

namespace tarq {

/// Draws an outline of constant screen width round the meshes on and below its object.
/// Tarq_Utilities::ToggleOutlineGlow adds it and switches it.
class Tarq_OutlineGlowRenderer : public Script {
 public:
  SETTINGS_OF(Tarq_OutlineGlowRenderer);
  SETTING(Color, outlineColor, 1.0F, 1.0F, 1.0F, 1.0F);
  SETTING(float, outlinePixelWidth, 1.0F);            // below 1 the outline fades instead of narrowing
  SETTING(std::vector<Handle<Renderer>>, renderers);  // gathered at creation
  SETTING(Handle<Shader>, outlineShader);             // absent for the toolkit's own

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Gathers the meshes whose objects are switched on now. Call it again when they have changed.
  void FindActiveMeshes();
  /// Attaches the command list to a camera that is about to draw, unless it sees none of the meshes.
  void ApplyCommandBuffer(Camera& cam);
  /// Detaches the list from whichever camera has it.
  void RemoveCommandBuffer();
  void CreateCommandBuffer(const Camera& cam);
  static Handle<engine::Mesh> MeshFromRenderer(Handle<Renderer> renderer);

 private:
  void DrawMeshes(int pass);
  void Flood(float width);

  std::shared_ptr<engine::CommandList> cb;
  Handle<Material> outlineMat;
  Handle<Camera> bufferCam;  // the camera that the list is attached to
};

}  // namespace tarq
