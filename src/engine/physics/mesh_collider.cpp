/*
 * Makes a collision shape from the triangles of the chosen mesh, or of the one its object holds.
 * WorldShape keeps the built triangles and makes them anew when the mesh, its revision or the
 * scale differs from what they were built with; position and rotation go into the placed shape
 * instead, so moving the object reuses them.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/assets/mesh.h"
#include "engine/physics/geometry/shape.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Re-parenting changes the last digits of a scale, which is no reason to build the mesh again.
bool IsSameScale(Vector3 a, Vector3 b) { return Distance(a, b) <= 1e-5F * a.Length(); }

std::vector<Triangle> Scaled(std::vector<Triangle> triangles, Vector3 scale) {
  // An odd number of negative scales turns the triangles inside out, so two corners swap: (-1, 1,
  // 1) needs it, (-1, -1, 1) does not.
  const bool mirrored = scale.x * scale.y * scale.z < 0;
  for (Triangle& t : triangles) {
    t = {Scale(t.a, scale), Scale(t.b, scale), Scale(t.c, scale)};
    if (mirrored) std::swap(t.b, t.c);
  }
  return triangles;
}

}  // namespace

REGISTER_COMPONENT(MeshCollider);

void MeshCollider::OnSettingsChanged() {
  // Dropped before the base class acts, so that a shape asked for from there on is built with the
  // new settings.
  built_ = nullptr;
  Collider::OnSettingsChanged();
}

Handle<Mesh> MeshCollider::usedMesh() const {
  if (mesh) return mesh;
  const Handle<MeshHolder> holder = object().GetComponent<MeshHolder>();
  return holder ? holder->mesh : nullptr;
}

Collider::Dimensions MeshCollider::dimensions() const {
  const Handle<Mesh> used = usedMesh();
  return used ? Dimensions{{static_cast<float>(used->revision()), 0, 0}, used->instanceId()} : Dimensions();
}

std::vector<Triangle> MeshCollider::LocalTriangles() const {
  const Handle<Mesh> used = usedMesh();
  if (!used) return {};
  const std::vector<Vector3>& vertices = used->vertices();
  const std::vector<std::uint32_t>& indices = used->indices();
  std::vector<Triangle> triangles;
  // One or two indices left over at the end are ignored: 7 give two triangles.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    triangles.push_back({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
  }
  return triangles;
}

physics::Shape MeshCollider::WorldShape() const {
  const Transform& place = object().worldTransform();
  const Dimensions present = dimensions();
  if (!built_ || builtDimensions_ != present || !IsSameScale(builtScale_, place.scale)) {
    built_ = physics::TriangleMesh::Build(Scaled(LocalTriangles(), place.scale), isGround());
    builtDimensions_ = present;
    builtScale_ = place.scale;
  }
  return built_ ? physics::Shape(physics::PlacedMesh{built_, place.Apply(offset), place.rotation}) : physics::Shape();
}

}  // namespace engine
