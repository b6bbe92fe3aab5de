/*
 * Gathers what one camera will draw as items that point into two shared stores: a list of matrices
 * and a stream of world-space triangles. A mesh needs its pose added first, and the returned pose
 * is then passed along with it. Each item copies the origin in force at that moment, so the origin
 * must be set before the items it belongs to. Clearing returns everything to the state of a new
 * queue.
 */
#include "engine/render/draw_queue.h"

#include "engine/assets/texture.h"
#include "engine/render/material.h"
#include "engine/render/property_block.h"
#include "engine/render/shader.h"

namespace engine {

// Fields not named here, such as depthTest and receiveShadows, keep the defaults of Look.
Look Look::Of(const Material& material) {
  return {.texture = material.texture.Get(),
          .blend = material.blend,
          .fog = material.fog,
          .lit = material.lit,
          .twoSided = material.twoSided,
          .color = material.color,
          .emission = material.emission,
          .shader = material.shader.Get()};
}

void Look::Override(const PropertyBlock& overrides) {
  if (overrides.empty()) return;
  if (const auto* value = overrides.Get<Color>(kColorProperty)) color = *value;
  if (const auto* value = overrides.Get<Color>(kEmissionProperty)) emission = *value;
  if (const auto* value = overrides.Get<Handle<Texture>>(kTextureProperty)) texture = value->Get();
  // Only the address is kept. A second override replaces this pointer, so of the first block just
  // the colour, emission and texture can live on.
  properties = &overrides;
}

WorldMatrix WorldMatrix::Of(const Transform& transform) {
  const Vector3 x = transform.rotation * Vector3::Right() * transform.scale.x;
  const Vector3 y = transform.rotation * Vector3::Up() * transform.scale.y;
  const Vector3 z = transform.rotation * Vector3::Forward() * transform.scale.z;
  const Vector3 origin = transform.position;
  // The columns are the scaled axes and the position, so the mesh point (1, 0, 0) lands on origin
  // + x.
  return {{{{x.x, y.x, z.x, origin.x}, {x.y, y.y, z.y, origin.y}, {x.z, y.z, z.z, origin.z}}}};
}

WorldMatrix WorldMatrix::operator*(const Matrix4& inner) const {
  WorldMatrix product;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Vector4 row = rows[i];
    const auto times = [&row](const float* column) {
      return row.x * column[0] + row.y * column[1] + row.z * column[2];
    };
    // `inner` is stored by columns, four floats each. Its bottom row is taken as 0, 0, 0, 1, so
    // the outer translation row.w is added to the last column alone.
    product.rows[i] = {times(&inner[0]), times(&inner[4]), times(&inner[8]), times(&inner[12]) + row.w};
  }
  return product;
}

bool WorldMatrix::mirrors() const {
  const auto axis = [this](std::size_t i) { return Vector3(rows[i].x, rows[i].y, rows[i].z); };
  // This is the determinant's sign. A scale of (-1, 1, 1) gives a negative value and flips the
  // winding of triangles; two negative axes cancel out.
  return Dot(axis(0), Cross(axis(1), axis(2))) < 0;
}

void DrawQueue::AddTriangles(std::span<const FlatVertex> vertices, std::span<const std::uint32_t> indices,
                             const Look& look) {
  // Noted before adding, so that the item covers just the indices that this call appends.
  const std::uint32_t first = stream_.indexCount();
  stream_.Add(vertices, indices);
  AddStreamed(first, look);
}

void DrawQueue::AddQuads(std::span<const FlatVertex> corners, const Look& look) {
  const std::uint32_t first = stream_.indexCount();
  stream_.AddQuads(corners);
  AddStreamed(first, look);
}

void DrawQueue::AddStreamed(std::uint32_t firstIndex, const Look& look) {
  if (stream_.indexCount() == firstIndex) return;
  // The default pose is matrix 0, which moves nothing, as these vertices are already in world
  // space.
  items_.push_back({nullptr, {firstIndex, stream_.indexCount() - firstIndex}, {}, look, origin_});
}

DrawQueue::Pose DrawQueue::AddPose(const Transform& transform) {
  matrices_.push_back(WorldMatrix::Of(transform));
  return {.first = static_cast<std::uint32_t>(matrices_.size() - 1)};
}

DrawQueue::Pose DrawQueue::AddSkinnedPose(std::span<const WorldMatrix> bones) {
  // Taken before the insertion: in a fresh queue 20 bones get first = 1, and the next pose starts
  // at 21.
  const auto first = static_cast<std::uint32_t>(matrices_.size());
  matrices_.insert(matrices_.end(), bones.begin(), bones.end());
  return {first, static_cast<std::uint32_t>(bones.size()), true};
}

void DrawQueue::AddMesh(const Mesh& mesh, SubMesh range, Pose pose, const Look& look) {
  items_.push_back({&mesh, range, pose, look, origin_});
}

void DrawQueue::Clear() {
  origin_ = {};
  items_.clear();
  // Puts the identity back at index 0, on which streamed items rely. Poses handed out earlier no
  // longer refer to their matrices.
  matrices_.assign(1, WorldMatrix::Of({}));
  stream_.Clear();
}

}  // namespace engine
