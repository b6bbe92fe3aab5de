#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/geometry/convex.h"

class btBvhTriangleMeshShape;
class btCollisionShape;
class btConvexHullShape;
class btTriangleMesh;

namespace engine::physics {

/// Triangles, already scaled, with a tree to find them by. Everything here is in the mesh's own space.
class TriangleMesh {
 public:
  /// What lies behind the triangles.
  enum class Interior { None, Enclosed, Ground };
  using Visitor = std::function<void(const Triangle&)>;

  /// Leaves out triangles that have no area or are not finite; null when none remains.
  static std::shared_ptr<const TriangleMesh> Build(std::vector<Triangle> triangles, bool isGround);

  TriangleMesh(std::vector<Triangle> triangles, Interior interior);
  ~TriangleMesh();

  const std::vector<Triangle>& triangles() const { return triangles_; }
  const Bounds& bounds() const { return bounds_; }
  Interior interior() const { return interior_; }

  /// Both may also visit triangles that only come close.
  void ForEachIn(const Bounds& region, const Visitor& visit) const;
  void ForEachAlong(const Bounds& start, Vector3 travel, const Visitor& visit) const;

  /// For a point inside, the nearest place on the surface, with the depth as a negative distance.
  std::optional<Touch> WayOut(Vector3 point) const;

  const btCollisionShape& bulletSurface() const;
  const btCollisionShape& bulletHull() const;

 private:
  /// How far above `point` the back of a triangle lies, when that is the first thing there.
  std::optional<float> DepthBelowSurface(Vector3 point) const;

  std::vector<Triangle> triangles_;
  Interior interior_;
  Bounds bounds_;
  std::unique_ptr<btTriangleMesh> storage_;
  std::unique_ptr<btBvhTriangleMeshShape> surface_;
  mutable std::unique_ptr<btConvexHullShape> hull_;  // made on first use
};

}  // namespace engine::physics
