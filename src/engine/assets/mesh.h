#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {

/// Column by column, as in glTF.
using Matrix4 = std::array<float, 16>;

/// The bones that move one vertex, as indices into the skin's bones.
struct SkinWeights {
  std::array<std::uint8_t, 4> bones{};
  std::array<float, 4> weights{};
};

/// The run of a mesh's indices that is drawn with one material.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

/// Triangles in memory. It may be changed in any frame, and needs no screen.
///
/// The front of a triangle (a, b, c) is the side that Cross(b - a, c - a) points to. Normals, texture coordinates,
/// colours and skin weights are optional, and count only while there is one for each vertex. Without normals a mesh
/// is drawn unlit.
///
/// Built in, centred on the origin: "Primitives/Cube" (1 m), "Primitives/Sphere" (1 m across), "Primitives/Capsule" and
/// "Primitives/Cylinder" (1 m across, 2 m high), "Primitives/Quad" (1 m, seen when looking along +z) and
/// "Primitives/Plane" (10 m, facing up).
class Mesh final : public Asset {
 public:
  static constexpr std::size_t kMaxBones = 72;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }
  /// Gamma-encoded, like every Color. They multiply the material's colour.
  const std::vector<Color>& colors() const { return colors_; }
  /// Three for each triangle, of all sub-meshes in turn.
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  /// Round the vertices, in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }

  void Clear();
  /// Fewer vertices than the triangles use drops the triangles.
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetUvs(std::vector<Vector2> uvs);
  void SetColors(std::vector<Color> colors);
  /// Makes these the only sub-mesh. Both throw std::invalid_argument for a broken triangle or an unknown vertex.
  void SetTriangles(std::span<const std::uint32_t> indices);
  void AddSubMesh(std::span<const std::uint32_t> indices);
  /// Gives each vertex the mean normal of the triangles that share it.
  void ComputeNormals();

  /// One entry of `weights` for each vertex, one matrix (from the mesh's space to the bone's) for each bone. Set the
  /// vertices first. Throws std::invalid_argument for an unknown bone or more than kMaxBones.
  void SetSkin(std::vector<SkinWeights> weights, std::vector<Matrix4> inverseBindMatrices);
  bool skinned() const { return !skinWeights_.empty() && skinWeights_.size() == vertices_.size(); }
  /// Heaviest bone first; they sum to 1.
  const std::vector<SkinWeights>& skinWeights() const { return skinWeights_; }
  const std::vector<Matrix4>& inverseBindMatrices() const { return inverseBindMatrices_; }
  /// For each bone, a box in its own space round the vertices that it moves, if any.
  const std::vector<std::optional<Bounds>>& boneBounds() const { return boneBounds_; }

  /// Counts the changes.
  int revision() const { return revision_; }

 private:
  void MeasureBones();

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  std::vector<SkinWeights> skinWeights_;
  std::vector<Matrix4> inverseBindMatrices_;
  std::vector<std::optional<Bounds>> boneBounds_;
  Bounds bounds_;
  int revision_ = 0;
};

}  // namespace engine
