/*
 * Turns a mesh or a triangle stream into a vertex array, a vertex buffer and an index buffer, and
 * draws ranges of them. Both kinds go through `Fill`, which uploads the data and describes the
 * attributes they share; a mesh then adds normals and bones. Uploading again replaces the whole
 * contents.
 */
#include "engine/render/gl/geometry_buffers.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {
namespace {

/// The locations that glsl_library.h declares.
enum class VertexAttribute : GLuint { Position, Normal, Uv, Color, Bones, Weights };

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  // White, so that a mesh without colours shows the material's colour unchanged when the shader
  // multiplies the two.
  Pixel color = {255, 255, 255, 255};
  std::array<std::uint8_t, 4> bones{};
  std::array<float, 4> weights{};
};

// NOLINTNEXTLINE(performance-no-int-to-ptr): OpenGL takes offsets as pointers.
const void* BufferOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

template <class Vertex>
void Describe(VertexAttribute attribute, GLint size, GLenum type, std::size_t offset) {
  const auto location = static_cast<GLuint>(attribute);
  glEnableVertexAttribArray(location);
  // The shader declares bones as `uvec4`, which needs the integer call. Other bytes are
  // normalised, so that a colour's 255 arrives as 1.0.
  if (attribute == VertexAttribute::Bones) {
    glVertexAttribIPointer(location, size, type, sizeof(Vertex), BufferOffset(offset));
  } else {
    glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex), BufferOffset(offset));
  }
}

std::vector<MeshVertex> Interleave(const Mesh& mesh) {
  const std::size_t count = mesh.vertices().size();
  std::vector<MeshVertex> vertices(count);
  for (std::size_t i = 0; i < count; ++i) {
    MeshVertex& vertex = vertices[i];
    vertex.position = mesh.vertices()[i];
    // An array whose length differs from the number of positions is left out, and the vertex keeps
    // its defaults.
    if (mesh.normals().size() == count) vertex.normal = mesh.normals()[i];
    if (mesh.uvs().size() == count) vertex.uv = mesh.uvs()[i];
    if (mesh.colors().size() == count) vertex.color = Pixel::From(mesh.colors()[i]);
    if (!mesh.skinned()) continue;
    vertex.bones = mesh.skinWeights()[i].bones;
    vertex.weights = mesh.skinWeights()[i].weights;
  }
  return vertices;
}

}  // namespace

template <class Vertex>
void GeometryBuffers::Fill(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                           GLenum usage) {
  // The vertex array records the index buffer's binding and the buffer behind each attribute, so
  // it is bound first, and `Describe` runs only once the vertex buffer is bound.
  glBindVertexArray(layout_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(vertices).size_bytes()), vertices.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
               usage);
  Describe<Vertex>(VertexAttribute::Position, 3, GL_FLOAT, offsetof(Vertex, position));
  Describe<Vertex>(VertexAttribute::Uv, 2, GL_FLOAT, offsetof(Vertex, uv));
  Describe<Vertex>(VertexAttribute::Color, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void GeometryBuffers::Refresh(const Mesh& mesh) {
  if (revision_ != mesh.revision()) Upload(mesh, GL_DYNAMIC_DRAW);
}

void GeometryBuffers::Upload(const Mesh& mesh, GLenum usage) {
  const std::vector<MeshVertex> vertices = Interleave(mesh);
  Fill(vertices, mesh.indices(), usage);
  Describe<MeshVertex>(VertexAttribute::Normal, 3, GL_FLOAT, offsetof(MeshVertex, normal));
  Describe<MeshVertex>(VertexAttribute::Bones, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, bones));
  Describe<MeshVertex>(VertexAttribute::Weights, 4, GL_FLOAT, offsetof(MeshVertex, weights));
  revision_ = mesh.revision();
  hasNormals_ = mesh.normals().size() == vertices.size();
  // One vertex with weight on its second bone is enough; weights of 1, 0, 0, 0 throughout count as
  // unblended.
  blendsBones_ = std::any_of(vertices.begin(), vertices.end(), [](const MeshVertex& v) { return v.weights[1] > 0; });
}

void GeometryBuffers::Upload(const TriangleStream& stream) {
  // An empty stream leaves the buffers with their earlier contents.
  if (!stream.indices().empty()) Fill(stream.vertices(), stream.indices(), GL_STREAM_DRAW);
}

void GeometryBuffers::Draw(SubMesh range) const {
  glBindVertexArray(layout_.get());
  // OpenGL wants a byte offset: a range from index 30 starts at byte 120.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                 BufferOffset(range.firstIndex * sizeof(std::uint32_t)));
}

}  // namespace engine::gl
