// The built-in meshes "Primitives/...". mesh.h gives their sizes.

#include "engine/assets/asset_loader.h"
#include "engine/assets/mesh.h"

namespace engine {
namespace {

constexpr float kRadius = 0.5F;
constexpr int kSectors = 24;
constexpr int kRingsInDome = 6;

/// A point of the outline that is turned about the y axis; x is away from the axis.
struct ProfilePoint {
  Vector2 position;
  Vector2 normal;
};

class ShapeBuilder {
 public:
  /// `right` and `up` reach from its centre to its edges, as seen from the front.
  void AddFace(Vector3 center, Vector3 right, Vector3 up) {
    const Vector3 normal = Cross(up, right).Normalized();
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const Vector2 uv : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
      AddVertex(center + right * (2 * uv.x - 1) + up * (1 - 2 * uv.y), normal, uv);
    }
    AddCell(first, first + 2);
  }

  /// The profile runs from top to bottom.
  void AddTurned(const std::vector<ProfilePoint>& profile) {
    const float top = profile.front().position.y;
    const float bottom = profile.back().position.y;
    for (std::size_t ring = 0; ring < profile.size(); ++ring) {
      const auto [position, normal] = profile[ring];
      for (int sector = 0; sector <= kSectors; ++sector) {
        const float around = static_cast<float>(sector) / kSectors;
        const Vector3 outward(std::cos(2 * kPi * around), 0, std::sin(2 * kPi * around));
        const auto index = static_cast<std::uint32_t>(vertices_.size());
        AddVertex((outward * position.x).WithY(position.y), (outward * normal.x).WithY(normal.y),
                  {around, InverseLerp(top, bottom, position.y)});
        if (ring > 0 && sector > 0) AddCell(index - kSectors - 2, index - 1);
      }
    }
  }

  std::shared_ptr<Asset> Finish() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetUvs(std::move(uvs_));
    mesh->SetTriangles(indices_);
    return mesh;
  }

 private:
  void AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    vertices_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
  }

  /// The right-hand corners follow the left-hand ones among the vertices.
  void AddCell(std::uint32_t topLeft, std::uint32_t bottomLeft) {
    AddTriangle(topLeft, topLeft + 1, bottomLeft);
    AddTriangle(topLeft + 1, bottomLeft + 1, bottomLeft);
  }

  /// Cells at a pole or along a crease have triangles without area, which are left out.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]).IsZero()) return;
    indices_.insert(indices_.end(), {a, b, c});
  }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<std::uint32_t> indices_;
};

std::shared_ptr<Asset> Face(Vector3 right, Vector3 up) {
  ShapeBuilder shape;
  shape.AddFace({}, right, up);
  return shape.Finish();
}

std::shared_ptr<Asset> Turned(const std::vector<ProfilePoint>& profile) {
  ShapeBuilder shape;
  shape.AddTurned(profile);
  return shape.Finish();
}

/// Two domes whose centres lie `halfGap` above and below the origin.
std::shared_ptr<Asset> Domes(float halfGap) {
  std::vector<ProfilePoint> profile;
  for (const int half : {0, 1}) {
    for (int ring = 0; ring <= kRingsInDome; ++ring) {
      const float angle = kPi / 2 * (static_cast<float>(half) + static_cast<float>(ring) / kRingsInDome);
      const Vector2 normal(std::sin(angle), std::cos(angle));
      profile.push_back({normal * kRadius + Vector2(0, half == 0 ? halfGap : -halfGap), normal});
    }
  }
  return Turned(profile);
}

std::shared_ptr<Asset> Cylinder() {
  return Turned({{{0, 1}, {0, 1}},
                 {{kRadius, 1}, {0, 1}},
                 {{kRadius, 1}, {1, 0}},
                 {{kRadius, -1}, {1, 0}},
                 {{kRadius, -1}, {0, -1}},
                 {{0, -1}, {0, -1}}});
}

std::shared_ptr<Asset> Cube() {
  ShapeBuilder shape;
  for (const Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
    const Vector3 up = axis == Vector3::Up() ? Vector3::Forward() : Vector3::Up();
    for (const Vector3 normal : {axis, -axis}) shape.AddFace(normal / 2, Cross(normal, up) / 2, up / 2);
  }
  return shape.Finish();
}

}  // namespace

REGISTER_BUILT_IN_ASSET("Primitives/Cube", Cube);
REGISTER_BUILT_IN_ASSET("Primitives/Cylinder", Cylinder);
REGISTER_BUILT_IN_ASSET("Primitives/Sphere", [] { return Domes(0); });
REGISTER_BUILT_IN_ASSET("Primitives/Capsule", [] { return Domes(0.5F); });
REGISTER_BUILT_IN_ASSET("Primitives/Quad", [] { return Face(Vector3::Right() / 2, Vector3::Up() / 2); });
REGISTER_BUILT_IN_ASSET("Primitives/Plane", [] { return Face(Vector3::Right() * 5, Vector3::Forward() * 5); });

}  // namespace engine
