#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/navigation/area_triangle.h"

namespace engine {

/// The baked triangles, sorted into columns, to answer what lies straight above and below a point.
/// The navigation mesh only approximates heights; this gives the true ones, far faster than a physics ray.
class GroundMap {
 public:
  GroundMap(std::span<const AreaTriangle> triangles, const Bounds& bounds);

  /// The height of the first upward face at or below the point.
  std::optional<float> HeightBelow(Vector3 point) const;
  /// Whether the point looks up at more backs of faces than fronts, as it does inside a box, a rock or a hill.
  bool IsInsideSolid(Vector3 point) const;

 private:
  struct Face {
    Vector3 corner;
    Vector3 firstEdge;
    Vector3 secondEdge;
    float normalY;  // twice its area on the ground plan; negative when it faces down

    /// `slack` widens the face by that fraction of its size.
    std::optional<float> HeightAt(Vector3 point, float slack) const;
  };

  int ColumnX(float x) const;
  int ColumnZ(float z) const;
  const std::vector<int>& FacesNear(Vector3 point) const;

  Vector3 origin_;
  float columnSize_;
  int width_;
  int depth_;
  std::vector<Face> faces_;
  std::vector<std::vector<int>> columns_;
};

}  // namespace engine
