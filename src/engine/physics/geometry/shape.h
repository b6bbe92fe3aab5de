#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/physics/geometry/convex.h"
#include "engine/physics/geometry/triangle_mesh.h"

namespace engine::physics {

struct PlacedMesh {
  std::shared_ptr<const TriangleMesh> mesh;
  Vector3 position;
  Quaternion rotation;

  Vector3 ToLocal(Vector3 point) const { return rotation.Inverse() * (point - position); }
  Vector3 ToWorld(Vector3 point) const { return position + rotation * point; }
  Triangle ToWorld(const Triangle& t) const { return {ToWorld(t.a), ToWorld(t.b), ToWorld(t.c)}; }
};

/// A collider's form at its place in the world. An empty shape touches nothing.
class Shape {
 public:
  Shape() = default;
  /// Each gives an empty shape when its numbers are not usable.
  explicit Shape(const Rounded& rounded);
  explicit Shape(const Box& box);
  explicit Shape(PlacedMesh mesh);

  bool empty() const { return std::holds_alternative<std::monostate>(form_); }
  const Rounded* rounded() const { return std::get_if<Rounded>(&form_); }
  const Box* box() const { return std::get_if<Box>(&form_); }
  const PlacedMesh* mesh() const { return std::get_if<PlacedMesh>(&form_); }

  const Bounds& bounds() const { return bounds_; }
  /// Where it may be touched: its bounds, and for the ground all that lies below it too, which counts as inside.
  Bounds SolidBounds() const;
  /// Whether it has an inside, so that its surface only counts from the front.
  bool hasInterior() const { return !mesh() || mesh()->mesh->interior() != TriangleMesh::Interior::None; }
  /// Half its width along a unit vector; for a mesh, that of its box.
  float ExtentAlong(Vector3 direction) const;
  /// The shape itself when it is rounded, else the largest sphere in its box.
  Rounded Core() const;
  Shape MovedBy(Vector3 offset) const;

  /// Calls `visit(const Convex&)` for at least the pieces that reach into `region`.
  template <class Visit>
  void ForEachPieceIn(const Bounds& region, const Visit& visit) const {
    ForEachPieceAlong(region, {}, visit);
  }
  /// The same for a region that moves by `travel`.
  template <class Visit>
  void ForEachPieceAlong(const Bounds& start, Vector3 travel, const Visit& visit) const {
    if (rounded()) visit(Convex(*rounded()));
    if (box()) visit(Convex(*box()));
    if (mesh()) ForEachTriangleAlong(start, travel, std::cref(visit));
  }

  /// The first hit. `maxDistance` may be infinite.
  std::optional<Touch> CastRay(const Ray& ray, float maxDistance) const;
  std::optional<Touch> Sweep(const Rounded& probe, Vector3 direction, float maxDistance) const;
  /// Whether the gap to `probe` is at most `margin`.
  bool Overlaps(const Rounded& probe, float margin) const;
  /// For a probe whose middle lies inside a mesh, where no single triangle tells, the shortest way out.
  std::optional<Touch> WayOutOfMesh(const Rounded& probe) const;
  Vector3 ClosestPoint(Vector3 point) const;

 private:
  Box OuterBox() const;
  void EmptyIfUnusable();
  void ForEachTriangleAlong(const Bounds& start, Vector3 travel, const std::function<void(const Convex&)>& visit) const;
  template <class CastAtPiece>
  std::optional<Touch> FirstHit(const Bounds& start, Vector3 direction, float maxDistance, CastAtPiece cast) const;

  std::variant<std::monostate, Rounded, Box, PlacedMesh> form_;
  Bounds bounds_;
};

/// Whether `touch` is on the back of a triangle.
bool IsFromBehind(const Touch& touch, const Convex& piece);

/// The surface as triangles that face outwards.
std::vector<Triangle> Triangulate(const Shape& shape);

}  // namespace engine::physics
