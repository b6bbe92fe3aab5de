#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/core/vector.h"

namespace engine {

/// A corner of a triangle that is handed over anew in each frame.
struct FlatVertex {
  Vector3 position;  // in the world, or on the screen in pixels from the bottom left
  Vector2 uv;        // from the top left of the texture
  Color color = Color::White();
};

/// Gathers the triangles of many small draws, so that they reach the graphics device in one piece.
class TriangleStream {
 public:
  struct Vertex {
    Vector3 position;
    Vector2 uv;
    Pixel color;
  };

  /// Three indices make a triangle. Throws std::invalid_argument for one that names no vertex.
  void Add(std::span<const FlatVertex> vertices, std::span<const std::uint32_t> indices);
  /// Each four vertices go round a quad.
  void AddQuads(std::span<const FlatVertex> corners);
  void Clear();

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::uint32_t indexCount() const { return static_cast<std::uint32_t>(indices_.size()); }

 private:
  /// Answers the index of the first.
  std::uint32_t AddVertices(std::span<const FlatVertex> vertices);

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
