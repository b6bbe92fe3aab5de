/*
 * Outlines an object's meshes by jump flooding: it draws their silhouette into a buffer, spreads
 * the nearest silhouette point outwards from pixel to pixel, and colours the pixels near enough to
 * one. While the component is enabled, each camera about to draw gets a command list with these
 * steps if it sees a mesh, and loses it once it has drawn. One list and one material are reused
 * throughout, so the list is on one camera at a time and is recorded afresh before it is attached.
 */
#include "toolkit/hud/outline_glow.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/command_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"

namespace tarq {

namespace {

using engine::kCameraImage;
using engine::Rendering;
using engine::TargetFormat;

constexpr std::string_view shaderName = "Tarq/Tarq_OutlineGlow";
// These numbers pick passes by their place in the shader, so they change only together with it,
// and a shader set in outlineShader needs the same layout. Nothing here uses pass 3.
constexpr int SHADER_PASS_INTERIOR_STENCIL = 0;
constexpr int SHADER_PASS_SILHOUETTE_BUFFER_FILL = 1;
constexpr int SHADER_PASS_JFA_INIT = 2;
constexpr int SHADER_PASS_JFA_FLOOD_SINGLE_AXIS = 4;
constexpr int SHADER_PASS_JFA_OUTLINE = 5;

constexpr std::string_view silhouetteBufferID = "_SilhouetteBuffer";
constexpr std::string_view nearestPointID = "_NearestPoint";
constexpr std::string_view nearestPointPingPongID = "_NearestPointPingPong";
constexpr std::string_view outlineColorID = "_OutlineColor";
constexpr std::string_view outlineWidthID = "_OutlineWidth";
constexpr std::string_view axisWidthID = "_AxisWidth";

constexpr float kInvisibleAlpha = 0.003921569F;  // one step of an 8-bit channel

// A renderer without a mesh gives 0 and is skipped by DrawMeshes. A statically batched one counts
// as a single submesh, whatever its mesh reports.
int SubMeshesToDraw(const Handle<Renderer>& renderer) {
  const Handle<engine::Mesh> mesh = Tarq_OutlineGlowRenderer::MeshFromRenderer(renderer);
  if (!mesh) return 0;
  const auto plain = renderer.As<engine::MeshRenderer>();
  return plain && plain->staticBatch ? 1 : mesh->subMeshCount();
}

/// Whether the renderer is still part of the outlined object: one that has left it, such as a bolt that was stuck in
/// it and has been shot again, is no longer outlined with it.
bool StillBelow(const Handle<Renderer>& renderer, const SceneObject& outlined) {
  return renderer && renderer->object().IsWithin(outlined);
}

/// The pixels within `margin` of where the renderers can appear. Absent, for all pixels, when one reaches the camera.
std::optional<engine::Rect> PixelsAround(const std::vector<Handle<Renderer>>& renderers, const SceneObject& outlined,
                                         const Camera& cam, float margin) {
  std::optional<engine::Bounds> onScreen;
  for (const Handle<Renderer>& renderer : renderers) {
    if (!StillBelow(renderer, outlined) || !renderer->live()) continue;
    const engine::Bounds bounds = renderer->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      // The bits of the corner number choose the sides: corner 5, binary 101, is +x, -y, +z, so 0
      // to 7 visit all eight corners.
      const auto side = [corner](int bit) { return (corner & bit) != 0 ? 1.0F : -1.0F; };
      const Vector3 point = cam.ToScreenPoint(bounds.center + Scale(bounds.extents, {side(1), side(2), side(4)}));
      // A point at or behind the near plane has no usable place on the screen, so one such corner
      // gives up the whole rectangle.
      if (point.z <= cam.nearClip) return std::nullopt;
      if (!onScreen) onScreen = {point, {}};
      onScreen->Include(point);
    }
  }
  if (!onScreen) return std::nullopt;
  return engine::Rect{onScreen->min().x - margin, onScreen->min().y - margin, onScreen->size().x + 2 * margin,
                      onScreen->size().y + 2 * margin};
}

}  // namespace

REGISTER_COMPONENT(Tarq_OutlineGlowRenderer);

void Tarq_OutlineGlowRenderer::OnCreate() { FindActiveMeshes(); }

void Tarq_OutlineGlowRenderer::OnEnable() {
  auto& rendering = World::Service<Rendering>();
  rendering.onBeforeCamera.Subscribe(*this, [this](Camera& cam) { ApplyCommandBuffer(cam); });
  rendering.onAfterCamera.Subscribe(*this, [this](Camera& /*cam*/) { RemoveCommandBuffer(); });
}

void Tarq_OutlineGlowRenderer::OnDisable() {
  auto& rendering = World::Service<Rendering>();
  rendering.onBeforeCamera.Unsubscribe(*this);
  rendering.onAfterCamera.Unsubscribe(*this);
  // The after-camera event no longer arrives, so a list still attached has to be taken off here.
  RemoveCommandBuffer();
}

void Tarq_OutlineGlowRenderer::OnDestroy() {
  if (outlineMat) outlineMat->Destroy();
}

// Replaces the whole list, so renderers set by hand are lost. Those that leave the object later
// stay listed, and StillBelow passes over them when drawing.
void Tarq_OutlineGlowRenderer::FindActiveMeshes() {
  const auto skinned = object().GetComponentsBelow<engine::SkinnedMeshRenderer>(engine::Include::Inactive);
  const auto plain = object().GetComponentsBelow<engine::MeshRenderer>(engine::Include::Inactive);
  renderers.assign(skinned.begin(), skinned.end());
  renderers.insert(renderers.end(), plain.begin(), plain.end());
  if (renderers.empty()) Log::Error("No Active Meshes Found");
  std::erase_if(renderers, [](const Handle<Renderer>& renderer) { return !renderer->object().activeSelf(); });
}

void Tarq_OutlineGlowRenderer::ApplyCommandBuffer(Camera& cam) {
  if (bufferCam == &cam) return;
  // Another camera may still hold the list, which is about to be recorded anew for this one.
  RemoveCommandBuffer();

  const engine::Frustum frustum = cam.frustum();
  const auto inView = [&](const Handle<Renderer>& renderer) {
    return StillBelow(renderer, object()) && frustum.Intersects(renderer->bounds());
  };
  // This also returns for an empty list, so past this point CreateCommandBuffer is sure to make
  // cb.
  if (std::ranges::none_of(renderers, inView)) return;

  CreateCommandBuffer(cam);
  bufferCam = cam;
  cam.AttachCommandList(cb);
}

void Tarq_OutlineGlowRenderer::RemoveCommandBuffer() {
  if (bufferCam) bufferCam->DetachCommandList(*cb);
  bufferCam = nullptr;
}

void Tarq_OutlineGlowRenderer::CreateCommandBuffer(const Camera& cam) {
  if (renderers.empty()) return;
  if (!cb) cb = std::make_shared<engine::CommandList>("Tarq_OutlineGlowRenderer: " + object().name());
  // Clearing comes before the early return below, so an invisible outline leaves an empty list and
  // not the previous camera's commands.
  cb->Clear();
  if (!outlineMat) {
    outlineMat = Resources::Create<Material>("OutlineGlow");
    outlineMat->shader = outlineShader ? outlineShader : Shader::Find(shaderName);
  }
  // A width that is no number draws nothing, like one of 0.
  if (outlineColor.a <= kInvisibleAlpha || !(outlinePixelWidth > 0)) return;
  // An outline wider than the screen's diagonal covers no more of it, so the flood and its margins stay finite.
  const float width = std::min(outlinePixelWidth,
                               std::hypot(static_cast<float>(cam.pixelWidth()), static_cast<float>(cam.pixelHeight())));

  // The flood carries what it reads outside its pixels inwards, by less than twice the outline's reach.
  const float reach = width + 2;
  // For a width of 4, reach is 6: the flood works within 18 pixels of the meshes and the final
  // copy within 6, which leaves 12 for errors creeping in from the edge.
  cb->ClipTo(PixelsAround(renderers, object(), cam, 3 * reach));
  cb->SetTarget(kCameraImage);
  DrawMeshes(SHADER_PASS_INTERIOR_STENCIL);

  const int samples = std::max(1, World::Service<Rendering>().quality.antiAliasing);
  cb->RequestTarget(silhouetteBufferID, {cam.pixelWidth(), cam.pixelHeight(), TargetFormat::R8, samples});
  cb->SetTarget(silhouetteBufferID);
  cb->ClearColor({});
  DrawMeshes(SHADER_PASS_SILHOUETTE_BUFFER_FILL);

  // A width of 0.4 with a colour alpha of 0.5 gives alpha 0.2 and a drawn width of 1. From a width
  // of 1 upwards the alpha is the colour's own.
  const float alpha = outlineColor.a * engine::Clamp01(width);
  cb->SetGlobalColor(outlineColorID, outlineColor.Linear().WithAlpha(alpha));
  cb->SetGlobalFloat(outlineWidthID, std::max(1.0F, width));
  for (const std::string_view target : {nearestPointID, nearestPointPingPongID}) {
    // Two targets, because a flood step cannot read the one it writes.
    cb->RequestTarget(target, {cam.pixelWidth(), cam.pixelHeight(), TargetFormat::Rg16Signed});
  }
  Flood(width);
  cb->ClipTo(PixelsAround(renderers, object(), cam, reach));
  cb->Copy(nearestPointID, kCameraImage, *outlineMat, SHADER_PASS_JFA_OUTLINE);
  for (const std::string_view target : {silhouetteBufferID, nearestPointID, nearestPointPingPongID})
    cb->ReleaseTarget(target);
}

Handle<engine::Mesh> Tarq_OutlineGlowRenderer::MeshFromRenderer(Handle<Renderer> renderer) {
  const auto surface = renderer.As<engine::SurfaceRenderer>();
  return surface ? surface->sharedMesh() : nullptr;
}

void Tarq_OutlineGlowRenderer::DrawMeshes(int pass) {
  for (const Handle<Renderer>& renderer : renderers) {
    const int count = StillBelow(renderer, object()) ? SubMeshesToDraw(renderer) : 0;
    for (int subMesh = 0; subMesh < count; ++subMesh) cb->DrawRenderer(*renderer, *outlineMat, subMesh, pass);
  }
}

// Jumps that halve carry each pixel's nearest point of the silhouette as far as the outline reaches.
void Tarq_OutlineGlowRenderer::Flood(float width) {
  cb->Copy(silhouetteBufferID, nearestPointID, *outlineMat, SHADER_PASS_JFA_INIT);
  // A width of 4 gives powers 2, 1 and 0, so jumps of 4.5, 2.5 and 1.5 pixels. Even a width below
  // 1 gets one round.
  for (int power = engine::CeilToInt(std::log2(width + 1)) - 1; power >= 0; --power) {
    const float jump = std::ldexp(1.0F, power) + 0.5F;
    cb->SetGlobalVector(axisWidthID, {jump, 0, 0, 0});
    cb->Copy(nearestPointID, nearestPointPingPongID, *outlineMat, SHADER_PASS_JFA_FLOOD_SINGLE_AXIS);
    cb->SetGlobalVector(axisWidthID, {0, jump, 0, 0});
    // Each round goes across and then down, ending in the target it began with, so the final copy
    // finds the result there after any number of rounds.
    cb->Copy(nearestPointPingPongID, nearestPointID, *outlineMat, SHADER_PASS_JFA_FLOOD_SINGLE_AXIS);
  }
}

}  // namespace tarq
