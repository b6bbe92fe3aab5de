#pragma once

#include <span>
#include <vector>

#include "engine/assets/mesh.h"
#include "engine/render/draw_state.h"
#include "engine/render/triangles.h"

namespace engine {

class Material;
class PropertyBlock;
class Shader;
class Texture;

/// All that decides how one draw looks. What it points to must last until the camera has drawn.
/// The defaults suit triangles made for the occasion: unlit, blended, both sides showing, no depth written.
struct Look {
  const Texture* texture = nullptr;  // null is plain white
  BlendMode blend = BlendMode::Transparent;
  bool depthTest = true;  // false draws it over everything else in the world
  bool fog = true;
  bool lit = false;
  bool twoSided = true;
  bool receiveShadows = true;
  Color color = Color::White();
  Color emission = Color::Black();
  const Shader* shader = nullptr;             // null is the standard shader
  const PropertyBlock* properties = nullptr;  // for the shader's own uniforms

  static Look Of(const Material& material);
  /// Takes the colour, emission and texture that `overrides` holds, and its other values as properties.
  void Override(const PropertyBlock& overrides);
};

/// Takes a point of a mesh into the world: the three upper rows of a matrix.
struct WorldMatrix {
  std::array<Vector4, 3> rows;

  static WorldMatrix Of(const Transform& transform);
  /// Applies `inner` first.
  WorldMatrix operator*(const Matrix4& inner) const;
  bool mirrors() const;
};

/// What one camera is going to draw. Opaque things are drawn from near to far, then the sky, then the blended ones
/// from far to near; those at one distance stay in the order given.
class DrawQueue {
 public:
  /// Where the next items lie, and what they are wanted for.
  struct Origin {
    Vector3 center;
    bool inView = true;
    bool castsShadow = false;
    float radius = 0;  // of a ball round all of it
  };
  /// A run of `matrices()`: one for a plain mesh, one a bone for a skinned one.
  struct Pose {
    std::uint32_t first = 0;
    std::uint32_t count = 1;
    bool skinned = false;
  };
  struct Item {
    const Mesh* mesh;  // null for the queue's own triangles
    SubMesh range;
    Pose pose;
    Look look;
    Origin origin;
  };

  DrawQueue() { Clear(); }

  /// Already done for a renderer, with the centre of its bounds. Others call it so that their items are sorted.
  void SetOrigin(const Origin& origin) { origin_ = origin; }

  /// Triangles in world space; both copy what they are given. See TriangleStream for the forms.
  void AddTriangles(std::span<const FlatVertex> vertices, std::span<const std::uint32_t> indices, const Look& look);
  void AddQuads(std::span<const FlatVertex> corners, const Look& look);

  Pose AddPose(const Transform& transform);
  Pose AddSkinnedPose(std::span<const WorldMatrix> bones);
  void AddMesh(const Mesh& mesh, SubMesh range, Pose pose, const Look& look);
  void Clear();

  const std::vector<Item>& items() const { return items_; }
  const std::vector<WorldMatrix>& matrices() const { return matrices_; }
  const TriangleStream& stream() const { return stream_; }

 private:
  void AddStreamed(std::uint32_t firstIndex, const Look& look);

  Origin origin_;
  std::vector<Item> items_;
  std::vector<WorldMatrix> matrices_;  // the first moves nothing
  TriangleStream stream_;
};

}  // namespace engine
