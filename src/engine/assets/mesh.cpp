/*
 * Holds the data of a triangle mesh and keeps the parts that depend on one another in step.
 * Vertices come first: triangles are checked against them, and both the bounds and the boxes round
 * the bones are measured from them. Replacing the vertices or the skin therefore measures the
 * bones again. Input that does not fit is refused before any member changes, and each change
 * raises the revision, by which a user of the mesh can tell that its copy is stale.
 */
#include "engine/assets/mesh.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Treats the matrix as affine: elements 12 to 14 are the translation, and the bottom row (3, 7,
// 11, 15) is ignored.
Vector3 Apply(const Matrix4& m, Vector3 p) {
  return Vector3(m[0], m[1], m[2]) * p.x + Vector3(m[4], m[5], m[6]) * p.y + Vector3(m[8], m[9], m[10]) * p.z +
         Vector3(m[12], m[13], m[14]);
}

Bounds BoundsOf(const std::vector<Vector3>& points) {
  if (points.empty()) return {};
  Vector3 low = points.front();
  Vector3 high = low;
  for (const Vector3 point : points) {
    low = Min(low, point);
    high = Max(high, point);
  }
  return Bounds::FromCorners(low, high);
}

// True for an empty list, so a mesh without triangles accepts any vertices.
bool AllBelow(std::span<const std::uint32_t> indices, std::size_t limit) {
  return std::all_of(indices.begin(), indices.end(), [limit](std::uint32_t index) { return index < limit; });
}

/// Heaviest first and summing to 1; unused places name bone 0.
SkinWeights Normalized(const SkinWeights& given) {
  std::array<std::pair<float, std::uint8_t>, 4> entries{};
  float sum = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A weight that is not positive leaves its place at weight 0 and bone 0, so a stray bone index
    // in an unused place cannot fail the check in SetSkin.
    if (given.weights[i] > 0) entries[i] = {given.weights[i], given.bones[i]};
    sum += entries[i].first;
  }
  if (sum <= 0) return {.weights = {1, 0, 0, 0}};
  // Sorting through reverse iterators puts the largest first. Weights {1, 0, 3, 0} for bones {5,
  // 9, 2, 7} become {0.75, 0.25, 0, 0} for bones {2, 5, 0, 0}.
  std::sort(entries.rbegin(), entries.rend());
  SkinWeights result;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    result.weights[i] = entries[i].first / sum;
    result.bones[i] = entries[i].second;
  }
  return result;
}

}  // namespace

void Mesh::Clear() {
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  subMeshes_.clear();
  skinWeights_.clear();
  inverseBindMatrices_.clear();
  // Comes last, so that the bounds and bone boxes are measured from the emptied lists.
  SetVertices({});
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // Triangles whose indices still fit are kept, so vertices can be moved without setting the
  // triangles again.
  if (!AllBelow(indices_, vertices_.size())) {
    indices_.clear();
    subMeshes_.clear();
  }
  bounds_ = BoundsOf(vertices_);
  MeasureBones();
  ++revision_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  ++revision_;
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
  uvs_ = std::move(uvs);
  ++revision_;
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  ++revision_;
}

void Mesh::SetTriangles(std::span<const std::uint32_t> indices) {
  // Appending first lets AddSubMesh throw while the old triangles are still whole. With 6 old
  // indices and 3 new ones the new run starts at 6; the first 6 are then erased and {0, 3} is
  // left.
  AddSubMesh(indices);
  indices_.erase(indices_.begin(), indices_.begin() + subMeshes_.back().firstIndex);
  subMeshes_.assign(1, {0, static_cast<std::uint32_t>(indices_.size())});
}

void Mesh::AddSubMesh(std::span<const std::uint32_t> indices) {
  if (indices.size() % 3 != 0 || !AllBelow(indices, vertices_.size())) {
    throw std::invalid_argument(fmt::format("the triangles of mesh \"{}\" do not fit its vertices", name()));
  }
  subMeshes_.push_back({static_cast<std::uint32_t>(indices_.size()), static_cast<std::uint32_t>(indices.size())});
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  ++revision_;
}

void Mesh::ComputeNormals() {
  std::vector<Vector3> normals(vertices_.size());
  for (std::size_t i = 0; i < indices_.size(); i += 3) {
    const Vector3 a = vertices_[indices_[i]];
    // The length of the cross product is twice the triangle's area, so larger triangles pull the
    // shared normal further their way.
    const Vector3 weighted = Cross(vertices_[indices_[i + 1]] - a, vertices_[indices_[i + 2]] - a);
    for (std::size_t corner = i; corner < i + 3; ++corner) normals[indices_[corner]] += weighted;
  }
  // Not Normalized(): the sum for a millimetre-sized triangle is shorter than what that takes for no direction.
  for (Vector3& normal : normals) normal = normal.Length() > 0 ? normal / normal.Length() : Vector3::Up();
  SetNormals(std::move(normals));
}

void Mesh::SetSkin(std::vector<SkinWeights> weights, std::vector<Matrix4> inverseBindMatrices) {
  if (inverseBindMatrices.size() > kMaxBones) {
    throw std::invalid_argument(fmt::format("mesh \"{}\" has more than {} bones", name(), kMaxBones));
  }
  for (SkinWeights& vertex : weights) {
    vertex = Normalized(vertex);
    // Unused places name bone 0, so a skin without bones is refused as soon as there is one vertex
    // weight.
    if (*std::max_element(vertex.bones.begin(), vertex.bones.end()) >= inverseBindMatrices.size()) {
      throw std::invalid_argument(fmt::format("a vertex of mesh \"{}\" names a bone that its skin lacks", name()));
    }
  }
  skinWeights_ = std::move(weights);
  inverseBindMatrices_ = std::move(inverseBindMatrices);
  MeasureBones();
  ++revision_;
}

void Mesh::MeasureBones() {
  boneBounds_.assign(inverseBindMatrices_.size(), std::nullopt);
  // When the weights do not match the vertices in number, each bone is left without a box.
  if (!skinned()) return;
  for (std::size_t vertex = 0; vertex < vertices_.size(); ++vertex) {
    const SkinWeights& skin = skinWeights_[vertex];
    // Weights are sorted heaviest first, so the first zero ends the bones that count.
    for (std::size_t i = 0; i < skin.bones.size() && skin.weights[i] > 0; ++i) {
      const Vector3 point = Apply(inverseBindMatrices_[skin.bones[i]], vertices_[vertex]);
      std::optional<Bounds>& box = boneBounds_[skin.bones[i]];
      // The box starts at the first point; starting from a default one would draw in the origin as
      // well.
      if (!box) box = Bounds{point, {}};
      box->Include(point);
    }
  }
}

}  // namespace engine
