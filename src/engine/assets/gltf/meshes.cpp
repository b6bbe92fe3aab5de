/*
 * Turns glTF primitives into engine meshes, one Mesh for each pair of mesh and skin that is asked
 * for. Get looks the pair up and, when it is new, runs a MeshBuilder: Add appends one primitive
 * after another to shared vertex lists, and MoveInto hands the lists to the Mesh and leaves the
 * builder spent. Positions go first in Add, since the other attributes and the triangles are
 * checked against their count. The budget lives in Meshes, so its limits cover the whole file.
 */
#include "engine/assets/gltf/meshes.h"

#include <numeric>

#include "engine/assets/gltf/accessor.h"
#include "engine/assets/gltf/handedness.h"
#include "engine/render/gamma.h"

namespace engine::gltf {
namespace {

// Well above any model we ship, which has some tens of thousands.
constexpr std::size_t kMostVertices = 2'000'000;
constexpr std::size_t kMostIndices = 3 * kMostVertices;

constexpr Matrix4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Gives one matrix for each joint, or identities when the skin stores none. The result is never
// empty, which lets MeshBuilder take an empty list to mean no skin.
std::vector<Matrix4> ReadInverseBindMatrices(const Document& document, int index) {
  const tinygltf::Skin& skin = document.At(document.model().skins, index, "skin");
  // AddSkinWeights stores a joint in a byte after checking it against this count, so kMaxBones
  // must not exceed 256.
  document.Require(!skin.joints.empty() && skin.joints.size() <= Mesh::kMaxBones, "skin {} needs 1 to {} joints", index,
                   Mesh::kMaxBones);
  std::vector<Matrix4> matrices(skin.joints.size(), kIdentity);
  if (skin.inverseBindMatrices < 0) return matrices;

  const Accessor stored(document, skin.inverseBindMatrices, kIdentity.size());
  document.Require(stored.size() >= matrices.size(), "skin {} has fewer matrices than joints", index);
  for (std::size_t joint = 0; joint < matrices.size(); ++joint) {
    for (std::size_t i = 0; i < kIdentity.size(); ++i) matrices[joint][i] = stored.Number(joint, static_cast<int>(i));
    matrices[joint] = ToEngineMatrix(matrices[joint]);
  }
  return matrices;
}

/// Gathers the primitives of one mesh into common lists of vertices.
class MeshBuilder {
 public:
  MeshBuilder(const Document& document, int index, int skin, MeshBudget& budget)
      : document_(document), index_(index), budget_(budget) {
    if (skin != Meshes::kNoSkin) bindMatrices_ = ReadInverseBindMatrices(document, skin);
  }

  void Add(const tinygltf::Primitive& primitive) {
    document_.Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "mesh {} is not a list of triangles", index_);
    document_.Require(primitive.attributes.contains("POSITION"), "mesh {} has no positions", index_);
    const Accessor positions(document_, primitive.attributes.at("POSITION"), 3);
    first_ = vertices_.size();
    count_ = positions.size();
    Spend(budget_.vertices, count_, kMostVertices, "vertices");
    for (std::size_t i = 0; i < count_; ++i) vertices_.push_back(ToEngineVector(positions.Vector(i)));

    lacksNormals_ |= !primitive.attributes.contains("NORMAL");
    Append(normals_, Attribute(primitive, "NORMAL", 3, 3), ToEngineVector, Vector3::Up());
    Append(
        uvs_, Attribute(primitive, "TEXCOORD_0", 2, 2), [](Vector4 v) { return Vector2(v.x, v.y); }, Vector2());
    Append(
        colors_, Attribute(primitive, "COLOR_0", 3, 4),
        [](Vector4 v) {
          return LinearToGamma({v.x, v.y, v.z, v.w});
        },
        Color::White());
    if (!bindMatrices_.empty()) AddSkinWeights(primitive);
    AddTriangles(primitive);
  }

  void MoveInto(Mesh& mesh) {
    // Append fills gaps only before a primitive that has the attribute, so a gap at the end is
    // filled here: 4 vertices with uvs and then 3 without leave 4 uvs, which become 7. Normals end
    // short only when lacksNormals_ is set, and are then computed for the whole mesh.
    if (!uvs_.empty()) uvs_.resize(vertices_.size());
    if (!colors_.empty()) colors_.resize(vertices_.size(), Color::White());
    mesh.SetVertices(std::move(vertices_));
    mesh.SetNormals(std::move(normals_));
    mesh.SetUvs(std::move(uvs_));
    mesh.SetColors(std::move(colors_));
    for (const std::vector<std::uint32_t>& indices : subMeshes_) mesh.AddSubMesh(indices);
    if (lacksNormals_) mesh.ComputeNormals();
    if (!bindMatrices_.empty()) mesh.SetSkin(std::move(skinWeights_), std::move(bindMatrices_));
  }

 private:
  std::optional<Accessor> Attribute(const tinygltf::Primitive& primitive, const std::string& name, int fewest,
                                    int most) const {
    // Absent is fine, but a count other than that of the positions is refused, so Append and
    // AddSkinWeights can read count_ values.
    if (!primitive.attributes.contains(name)) return std::nullopt;
    const Accessor accessor(document_, primitive.attributes.at(name), fewest, most);
    document_.Require(accessor.size() == count_, "{} of mesh {} does not have one value for each vertex", name, index_);
    return accessor;
  }

  /// Refuses, before they are copied, values that would take the file's meshes past `most`.
  void Spend(std::size_t& spent, std::size_t count, std::size_t most, std::string_view what) const {
    // Subtracting cannot wrap, as `spent` never passes `most`, whereas adding a huge count could.
    // With 1,999,000 of 2,000,000 vertices spent, 1,000 more pass and 1,001 throw.
    document_.Require(count <= most - spent, "the meshes of the file have more than {} {}", most, what);
    spent += count;
  }

  /// `filler` stands in for the vertices of earlier primitives that lack the attribute.
  template <class T, class Convert>
  void Append(std::vector<T>& values, const std::optional<Accessor>& attribute, Convert convert, T filler) const {
    if (!attribute) return;
    // The list is never longer than first_ here, so this only adds. If 4 vertices without colors
    // came before 3 with them, 4 fillers go in first and the list ends with 7.
    values.resize(first_, filler);
    for (std::size_t i = 0; i < count_; ++i) values.push_back(convert(attribute->Vector(i)));
  }

  void AddSkinWeights(const tinygltf::Primitive& primitive) {
    const std::optional<Accessor> joints = Attribute(primitive, "JOINTS_0", 4, 4);
    const std::optional<Accessor> weights = Attribute(primitive, "WEIGHTS_0", 4, 4);
    // Each primitive of a skinned mesh must bring both, so skinWeights_ keeps one entry for each
    // vertex without fillers.
    document_.Require(joints && weights, "mesh {} has a skin but no joints or weights", index_);
    for (std::size_t vertex = 0; vertex < count_; ++vertex) {
      SkinWeights& skin = skinWeights_.emplace_back();
      for (int i = 0; i < 4; ++i) {
        // A place in the skin's list of joints, not a node; AddRenderer lists the bones in the
        // same order.
        const std::uint32_t joint = joints->Index(vertex, i);
        document_.Require(joint < bindMatrices_.size(), "mesh {} uses joint {}, which its skin lacks", index_, joint);
        skin.bones[i] = static_cast<std::uint8_t>(joint);
        skin.weights[i] = Clamp01(weights->Number(vertex, i));
      }
    }
  }

  void AddTriangles(const tinygltf::Primitive& primitive) {
    std::vector<std::uint32_t>& indices = subMeshes_.emplace_back();
    if (primitive.indices < 0) {
      Spend(budget_.indices, count_, kMostIndices, "indices");
      indices.resize(count_);
      std::iota(indices.begin(), indices.end(), 0);
    } else {
      const Accessor stored(document_, primitive.indices, 1);
      Spend(budget_.indices, stored.size(), kMostIndices, "indices");
      for (std::size_t i = 0; i < stored.size(); ++i) indices.push_back(stored.Index(i));
    }
    document_.Require(indices.size() % 3 == 0, "mesh {} has a broken triangle", index_);
    // Indices count from the primitive's own first vertex, so they are checked before they are
    // shifted; afterwards, one could pass by pointing into another primitive. With first_ 4, index
    // 2 becomes 6.
    for (std::uint32_t& vertex : indices) {
      document_.Require(vertex < count_, "mesh {} uses vertex {}, which it lacks", index_, vertex);
      vertex += static_cast<std::uint32_t>(first_);
    }
    // Negating x turned each triangle inside out.
    for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  }

  const Document& document_;
  int index_;
  MeshBudget& budget_;
  std::size_t first_ = 0;  // this and the next: the vertices of the primitive being added
  std::size_t count_ = 0;
  bool lacksNormals_ = false;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<SkinWeights> skinWeights_;
  std::vector<Matrix4> bindMatrices_;
  std::vector<std::vector<std::uint32_t>> subMeshes_;
};

}  // namespace

Mesh& Meshes::Get(int mesh, int skin) {
  // The reference stays good while the mesh is built, as a map does not move its entries.
  Mesh*& loaded = loaded_[{mesh, skin}];
  if (loaded != nullptr) return *loaded;
  const tinygltf::Mesh& source = document_.At(document_.model().meshes, mesh, "mesh");
  document_.Require(!source.primitives.empty(), "mesh {} has no primitives", mesh);
  MeshBuilder builder(document_, mesh, skin, budget_);
  for (const tinygltf::Primitive& primitive : source.primitives) builder.Add(primitive);
  loaded = &document_.file().CreatePart<Mesh>(names_.Claim(source.name));
  builder.MoveInto(*loaded);
  return *loaded;
}

void Meshes::LoadTheRest() {
  for (int mesh = 0; mesh < std::ssize(document_.model().meshes); ++mesh) {
    // kNoSkin sorts before any skin index, so this finds the mesh's first entry, whatever its
    // skin. If mesh 3 has none, it gives an entry of a later mesh or the end.
    const auto use = loaded_.lower_bound({mesh, kNoSkin});
    if (use == loaded_.end() || use->first.first != mesh) Get(mesh, kNoSkin);
  }
}

}  // namespace engine::gltf
