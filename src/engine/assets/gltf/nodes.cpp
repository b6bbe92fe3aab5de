/*
 * Builds the file's template from its nodes: one scene object for each node that the scene
 * reaches, with a renderer where the node has a mesh. Build first has FindTopNodes check the tree,
 * then AddNode makes the objects from the top down, and only then does AddRenderer turn joints
 * into bones through objects_, which is indexed by node. AddNode and ReadTransform index nodes
 * unchecked and rely on that first check.
 */
#include "engine/assets/gltf/nodes.h"

#include <algorithm>

#include "engine/assets/gltf/handedness.h"
#include "engine/assets/gltf/materials.h"
#include "engine/assets/gltf/meshes.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine::gltf {
namespace {

constexpr int kNoParent = -1;
// Bounds AddNode's recursion, and ends the walk of a node that hangs below a cycle.
constexpr int kDeepestNode = 200;

/// The parent of each node; refuses nodes that do not form trees.
std::vector<int> FindParents(const Document& document) {
  const std::vector<tinygltf::Node>& nodes = document.model().nodes;
  std::vector<int> parents(nodes.size(), kNoParent);
  for (int node = 0; node < std::ssize(nodes); ++node) {
    for (const int child : nodes[node].children) {
      document.Require(document.At(parents, child, "node") == kNoParent, "node {} has two parents", child);
      parents[child] = node;
    }
  }
  for (int node = 0; node < std::ssize(nodes); ++node) {
    int depth = 0;
    // A node on a cycle meets itself, but one below it does not: if 1 and 2 are each other's
    // children and 0 is a child of 2, the walk from 0 goes 2, 1, 2, 1 until the depth runs out.
    for (int above = parents[node]; above != kNoParent; above = parents[above]) {
      document.Require(above != node, "node {} is part of a cycle", node);
      document.Require(++depth <= kDeepestNode, "node {} lies too deep, or below a cycle", node);
    }
  }
  return parents;
}

std::vector<int> FindTopNodes(const Document& document) {
  const tinygltf::Model& model = document.model();
  const std::vector<int> parents = FindParents(document);
  std::vector<int> tops;
  if (model.scenes.empty()) {
    for (int node = 0; node < std::ssize(parents); ++node) {
      if (parents[node] == kNoParent) tops.push_back(node);
    }
    return tops;
  }
  // Scene 0 stands in when the file names no default, which the parser leaves negative.
  tops = document.At(model.scenes, std::max(model.defaultScene, 0), "scene").nodes;
  for (const int node : tops) {
    document.Require(document.At(parents, node, "node") == kNoParent, "node {} has two parents", node);
  }
  return tops;
}

Vector4 VectorFrom(const std::vector<double>& numbers) {
  const auto at = [&](std::size_t i) { return i < numbers.size() ? static_cast<float>(numbers[i]) : 0.0F; };
  return {at(0), at(1), at(2), at(3)};
}

// Takes at most 16 numbers, column by column, which ReadTransform ensures. Position, rotation and
// scale cannot hold shear, so any in the matrix is lost.
Transform Decompose(const std::vector<double>& numbers) {
  Matrix4 stored{};
  std::transform(numbers.begin(), numbers.end(), stored.begin(), [](double each) { return static_cast<float>(each); });
  const Matrix4 matrix = ToEngineMatrix(stored);
  const auto column = [&](std::size_t i) { return Vector3(matrix[i * 4], matrix[i * 4 + 1], matrix[i * 4 + 2]); };
  // A rotation cannot mirror, so a negative determinant goes into the sign of x, the axis that
  // LookAlong is not given. Columns (-2, 0, 0), (0, 1, 0) and (0, 0, 1) give -2 here and the scale
  // (-2, 1, 1).
  const bool mirrors = Dot(column(0), Cross(column(1), column(2))) < 0;
  return {column(3),
          Quaternion::LookAlong(column(2), column(1)),
          {mirrors ? -column(0).Length() : column(0).Length(), column(1).Length(), column(2).Length()}};
}

Transform ReadTransform(const Document& document, int index) {
  const tinygltf::Node& node = document.model().nodes[index];
  const auto given = [&](const std::vector<double>& numbers, std::size_t count) {
    document.Require(numbers.empty() || numbers.size() == count, "node {} has a broken transform", index);
    return !numbers.empty();
  };
  Transform transform;
  if (given(node.matrix, 16)) transform = Decompose(node.matrix);
  // Comes after the matrix, so a part given on its own replaces the one decomposed from it.
  if (given(node.translation, 3)) transform.position = ToEngineVector(VectorFrom(node.translation));
  if (given(node.rotation, 4)) transform.rotation = ToEngineRotation(VectorFrom(node.rotation)).Normalized();
  if (given(node.scale, 3)) {
    const Vector4 scale = VectorFrom(node.scale);
    // Mirroring x before and after a scale cancels out, so it needs no conversion.
    transform.scale = {scale.x, scale.y, scale.z};
  }
  document.Require(IsFinite(transform.position) && IsFinite(transform.rotation) && IsFinite(transform.scale),
                   "node {} has a transform that is not finite", index);
  return transform;
}

class TemplateBuilder {
 public:
  explicit TemplateBuilder(const Document& document)
      : document_(document),
        model_(document.model()),
        materials_(LoadMaterials(document)),
        meshes_(document),
        objects_(model_.nodes.size()) {}

  void Build() {
    const std::vector<int> tops = FindTopNodes(document_);
    SceneObject& root = document_.file().CreateMainTemplate();
    for (const int node : tops) AddNode(node, root);
    // Only now, since a skin may name any node as a joint.
    for (std::size_t node = 0; node < objects_.size(); ++node) {
      if (objects_[node] != nullptr && model_.nodes[node].mesh >= 0) AddRenderer(model_.nodes[node], *objects_[node]);
    }
    // After the renderers, or a mesh used only with skins would also be made without one.
    meshes_.LoadTheRest();
  }

 private:
  void AddNode(int node, SceneObject& parent) {
    // FindTopNodes has already ruled out second parents, so only a node listed twice in the
    // scene's own list fails here.
    document_.Require(objects_[node] == nullptr, "node {} is in the scene twice", node);
    SceneObject& object = SceneObject::CreateTemplate(NodeName(document_, node));
    object.SetParent(parent, Keep::LocalTransform);
    object.SetLocalTransform(ReadTransform(document_, node));
    if (const auto tag = document_.Extra("nodes", node, "tag")) object.SetTag(tag->AsText());
    objects_[node] = &object;
    for (const int child : model_.nodes[node].children) AddNode(child, object);
  }

  void AddRenderer(const tinygltf::Node& node, SceneObject& object) {
    if (node.skin < 0) {
      object.AddComponent<MeshHolder>().mesh = meshes_.Get(node.mesh, Meshes::kNoSkin);
      object.AddComponent<MeshRenderer>().materials = MaterialsOf(node.mesh);
      return;
    }
    auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
    // Get comes first because it checks both indices, which MaterialsOf and the loop over the
    // joints then use unchecked.
    renderer.mesh = meshes_.Get(node.mesh, node.skin);
    renderer.materials = MaterialsOf(node.mesh);
    // The order matters: a vertex names its bones by their place in this list.
    for (const int joint : model_.skins[node.skin].joints) {
      SceneObject* bone = document_.At(objects_, joint, "node");
      document_.Require(bone != nullptr, "node {} is a joint, but not in the scene", joint);
      renderer.bones.emplace_back(bone);
    }
  }

  // One material for each primitive, in the order in which MeshBuilder makes the sub-meshes.
  std::vector<Handle<Material>> MaterialsOf(int mesh) const {
    std::vector<Handle<Material>> materials;
    for (const tinygltf::Primitive& primitive : model_.meshes[mesh].primitives) {
      materials.push_back(primitive.material < 0 ? Material::Default()
                                                 : document_.At(materials_, primitive.material, "material"));
    }
    return materials;
  }

  const Document& document_;
  const tinygltf::Model& model_;
  std::vector<Handle<Material>> materials_;
  Meshes meshes_;
  std::vector<SceneObject*> objects_;  // by node; null for one outside the scene
};

}  // namespace

void LoadNodes(const Document& document) { TemplateBuilder(document).Build(); }

std::string NodeName(const Document& document, int node) {
  const std::string& name = document.At(document.model().nodes, node, "node").name;
  // Node 7 without a name becomes "Node7".
  return name.empty() ? fmt::format("Node{}", node) : name;
}

}  // namespace engine::gltf
