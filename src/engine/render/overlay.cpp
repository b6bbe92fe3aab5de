/*
 * Collects triangles in one stream and cuts it into batches by style. Both Add methods note the
 * index count before adding, from which CloseBatch learns what is new.
 */
#include "engine/render/overlay.h"

namespace engine {

void Overlay::AddTriangles(std::span<const FlatVertex> vertices, std::span<const std::uint32_t> indices,
                           const Style& style) {
  const std::uint32_t first = stream_.indexCount();
  stream_.Add(vertices, indices);
  CloseBatch(first, style);
}

void Overlay::AddQuads(std::span<const FlatVertex> corners, const Style& style) {
  const std::uint32_t first = stream_.indexCount();
  stream_.AddQuads(corners);
  CloseBatch(first, style);
}

void Overlay::Clear() {
  stream_.Clear();
  batches_.clear();
}

void Overlay::CloseBatch(std::uint32_t firstIndex, const Style& style) {
  const std::uint32_t added = stream_.indexCount() - firstIndex;
  if (added == 0) return;
  // A new batch starts empty and grows below: twice 6 indices of one style make a range of 12.
  // Comparing with the last batch alone keeps the drawing order.
  if (batches_.empty() || batches_.back().style != style) batches_.push_back({style, {firstIndex, 0}});
  batches_.back().range.indexCount += added;
}

}  // namespace engine
