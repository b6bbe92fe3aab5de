#pragma once

#include <optional>

#include "engine/assets/mesh.h"
#include "engine/render/triangles.h"

namespace engine {

class Texture;

/// Flat triangles laid over the finished picture in the order given, both sides showing, with straight alpha.
/// Positions are pixels from the bottom left. Consecutive triangles of one style are drawn in one go.
/// Get at it through `Rendering::DrawOnScreen`; triangles in the world go to a DrawQueue instead.
class Overlay {
 public:
  struct Style {
    const Texture* texture = nullptr;  // null is plain white
    std::optional<Rect> clip;          // in pixels from the bottom left

    bool operator==(const Style&) const = default;
  };
  struct Batch {
    Style style;
    SubMesh range;
  };

  /// Both copy what they are given. See TriangleStream for the forms.
  void AddTriangles(std::span<const FlatVertex> vertices, std::span<const std::uint32_t> indices, const Style& style);
  void AddQuads(std::span<const FlatVertex> corners, const Style& style);
  void Clear();

  const TriangleStream& stream() const { return stream_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  void CloseBatch(std::uint32_t firstIndex, const Style& style);

  TriangleStream stream_;
  std::vector<Batch> batches_;
};

}  // namespace engine
