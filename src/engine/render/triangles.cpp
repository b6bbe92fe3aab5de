/*
 * Joins many small draws into one vertex list and one index list. Indices arrive counted from the
 * caller's own first vertex and are shifted to where those vertices land in the stream.
 */
#include "engine/render/triangles.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void TriangleStream::Add(std::span<const FlatVertex> vertices, std::span<const std::uint32_t> indices) {
  const auto unknown = [&vertices](std::uint32_t index) { return index >= vertices.size(); };
  // Checked before anything is added, so a refused call leaves the stream as it was.
  if (indices.size() % 3 != 0 || std::any_of(indices.begin(), indices.end(), unknown)) {
    throw std::invalid_argument("triangles do not fit their vertices");
  }
  const std::uint32_t first = AddVertices(vertices);
  // With 10 vertices already in the stream, index 2 becomes 12.
  for (const std::uint32_t index : indices) indices_.push_back(first + index);
}

void TriangleStream::AddQuads(std::span<const FlatVertex> corners) {
  for (std::uint32_t quad = AddVertices(corners); quad + 4 <= vertices_.size(); quad += 4) {
    // Both triangles share the diagonal from the first corner to the third: a quad at 8 gives 8,
    // 9, 10 and 8, 10, 11.
    indices_.insert(indices_.end(), {quad, quad + 1, quad + 2, quad, quad + 2, quad + 3});
  }
}

void TriangleStream::Clear() {
  vertices_.clear();
  indices_.clear();
}

std::uint32_t TriangleStream::AddVertices(std::span<const FlatVertex> vertices) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  for (const FlatVertex& vertex : vertices)
    vertices_.push_back({vertex.position, vertex.uv, Pixel::From(vertex.color)});
  return first;
}

}  // namespace engine
