/*
 * Draws a queue twice over: first the depth of its shadow casters as seen by the light, then the
 * items in view of the camera, sorted by layer and distance. The layer comes from the state that
 * the look and its shader's first pass yield together, and the shadow pass uses it as well to pick
 * its casters. Shadows come first because the lit draws read the finished map. They leave the
 * map's own frame uniforms set, so the camera's must be set before the view is drawn.
 */
#include "engine/render/gl/scene_pass.h"

#include <algorithm>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/gl/engine_passes.h"
#include "engine/render/gl/frame_uniforms.h"
#include "engine/scene/scene_object.h"

namespace engine::gl {

void ScenePass::DrawShadows(const DrawQueue& queue, const std::optional<ShadowView>& view) {
  // The map must not be read while it is being drawn into, and without a view the draws that
  // follow must get no shadows.
  painter_.SetShadowMap(nullptr);
  if (!view) return;
  const Target& map = Target::Ensure(
      shadowMap_, {.width = view->mapSize, .height = view->mapSize, .format = GL_DEPTH_COMPONENT16, .smooth = true});
  map.Bind();
  painter_.ClearDepthAndStencil();
  painter_.SetFrame(FrameUniforms::ForShadowMap(*view));
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, more so on steep slopes, so that
  // surfaces do not shade themselves.
  glPolygonOffset(1, 2);
  for (const DrawQueue::Item& item : queue.items()) {
    // Being out of the camera's view is no reason to skip an item, as its shadow may still fall
    // into view.
    if (!item.origin.castsShadow || LayerOf(item.look) != Layer::Opaque) continue;
    const Look plain = {.blend = BlendMode::Opaque, .twoSided = item.look.twoSided};
    painter_.Draw({item.mesh, item.range, item.pose, plain}, queue.matrices(), enginePasses_, engine_passes::kShadow);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  painter_.SetShadowMap(&map);
}

void ScenePass::DrawView(const DrawQueue& queue, const Camera& camera) {
  order_.clear();
  if (camera.background == Background::Sky) order_.push_back({Layer::Sky, 0, nullptr});
  for (const DrawQueue::Item& item : queue.items()) {
    const float distance = Distance(item.origin.center, camera.object().position());
    // A NaN rank would break the strict ordering that std::sort requires.
    if (!item.origin.inView || std::isnan(distance)) continue;
    const Layer layer = LayerOf(item.look);
    // Opaque things go by their far side, so that wide scenery comes after what hides parts of it.
    order_.push_back({layer, layer == Layer::Opaque ? distance + item.origin.radius : -distance, &item});
  }
  // The items lie in one array, so the last key keeps ties in the order given.
  std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.layer, a.rank, a.item) < std::tie(b.layer, b.rank, b.item);
  });
  for (const Entry& entry : order_) {
    if (entry.item != nullptr) {
      DrawItem(*entry.item, queue);
    } else {
      painter_.Cover({}, nullptr, enginePasses_, engine_passes::kSky);
    }
  }
}

ScenePass::Layer ScenePass::LayerOf(const Look& look) {
  const DrawState state = painter_.ProgramsOf(look.shader).passes().front().state.Over(StateOf(look));
  if (!state.depthTest) return Layer::OnTop;
  return state.blend == BlendMode::Opaque && state.depthWrite ? Layer::Opaque : Layer::Blended;
}

// Whether the shader is refused is asked after the loop, because drawing is what compiles it.
void ScenePass::DrawItem(const DrawQueue::Item& item, const DrawQueue& queue) {
  ShaderPrograms& shader = painter_.ProgramsOf(item.look.shader);
  for (std::size_t pass = 0; pass < shader.passes().size(); ++pass) painter_.Draw(item, queue.matrices(), shader, pass);
  // A damaged shader must not make an enemy invisible.
  if (shader.refused()) painter_.Draw(item, queue.matrices(), painter_.ProgramsOf(nullptr), 0);
}

}  // namespace engine::gl
