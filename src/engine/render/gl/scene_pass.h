#pragma once

#include <optional>
#include <vector>

#include "engine/render/gl/painter.h"
#include "engine/render/shadow_view.h"

namespace engine::gl {

/// Draws a camera's queue, in the order that DrawQueue describes.
class ScenePass {
 public:
  ScenePass(Painter& painter, ShaderPrograms& enginePasses) : painter_(painter), enginePasses_(enginePasses) {}

  /// Fills the shadow map and hands it to the painter. Bind a target afterwards.
  void DrawShadows(const DrawQueue& queue, const std::optional<ShadowView>& view);
  /// Into the bound target.
  void DrawView(const DrawQueue& queue, const Camera& camera);

 private:
  enum class Layer { Opaque, Sky, Blended, OnTop };
  struct Entry {
    Layer layer;
    float rank;                   // within the layer
    const DrawQueue::Item* item;  // null for the sky
  };

  Layer LayerOf(const Look& look);
  void DrawItem(const DrawQueue::Item& item, const DrawQueue& queue);

  Painter& painter_;
  ShaderPrograms& enginePasses_;
  std::optional<Target> shadowMap_;
  std::vector<Entry> order_;
};

}  // namespace engine::gl
