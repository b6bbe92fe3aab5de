#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/triangles.h"
#include "engine/ui/layout.h"
#include "engine/ui/painter.h"

namespace engine {

class Camera;
class DrawQueue;
class Overlay;

/// The service that hands the canvases to the renderer. It does no work unless a picture is really drawn.
class CanvasDrawing {
 public:
  CanvasDrawing();

 private:
  void DrawScreenCanvases(Overlay& overlay);
  void DrawWorldCanvas(const Canvas& canvas, const Camera& camera, DrawQueue& queue);
  void DrawGraphics(const Canvas& canvas, Painter& painter);
  void DrawHighlight(const PlacedObject& entry, Painter& painter, Color tint) const;
  /// Fills `vertices_`, and answers the indices that take them in order.
  std::span<const std::uint32_t> ToVertices(const FlatShape& shape, const Transform& surface);

  // Kept from picture to picture for their memory only.
  std::vector<PlacedObject> placed_;
  std::vector<Color> tints_;
  FlatShape shape_;
  std::vector<FlatVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
