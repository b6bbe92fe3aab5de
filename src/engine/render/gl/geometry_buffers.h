#pragma once

#include "engine/assets/mesh.h"
#include "engine/render/gl/gl_name.h"
#include "engine/render/triangles.h"

namespace engine::gl {

/// Vertices and indices on the graphics device.
class GeometryBuffers {
 public:
  GeometryBuffers() = default;
  explicit GeometryBuffers(const Mesh& mesh) { Upload(mesh, GL_STATIC_DRAW); }

  /// Follows the changes of the mesh that it was built from.
  void Refresh(const Mesh& mesh);
  void Upload(const TriangleStream& stream);
  void Draw(SubMesh range) const;

  bool hasNormals() const { return hasNormals_; }
  /// False when each vertex follows a single bone, which is cheaper to draw.
  bool blendsBones() const { return blendsBones_; }

 private:
  void Upload(const Mesh& mesh, GLenum usage);
  template <class Vertex>
  void Fill(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, GLenum usage);

  VertexArrayName layout_;
  BufferName vertices_;
  BufferName indices_;
  int revision_ = 0;
  bool hasNormals_ = false;
  bool blendsBones_ = false;
};

}  // namespace engine::gl
