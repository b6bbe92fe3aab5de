/*
 * Answers height questions by looking only at the faces in the column of the ground plan that
 * holds the point. The constructor enters each face in the columns that its box touches; the
 * queries then test exactly whether the face covers the point.
 */
#include "engine/navigation/ground_map.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kSmallestColumn = 1.5F;  // metres
constexpr float kMostColumnsPerSide = 256;
constexpr float kUprightNormalY = 1e-6F;
// Closes the rounding gaps between neighbouring faces.
constexpr float kSeamSlack = 1e-4F;
// Keeps round coordinates off the edges that faces share, where a crossing would count twice.
constexpr Vector3 kOffEdges = {0.0137F, 0, 0.0071F};

}  // namespace

// The column size must be set before width and depth, which divide by it. A level 600 m wide gets
// columns of 600 / 256 = 2.34 m; the extra column takes points right on the far edge.
GroundMap::GroundMap(std::span<const AreaTriangle> triangles, const Bounds& bounds)
    : origin_(bounds.min()),
      columnSize_(std::max(kSmallestColumn, std::max(bounds.size().x, bounds.size().z) / kMostColumnsPerSide)),
      width_(FloorToInt(bounds.size().x / columnSize_) + 1),
      depth_(FloorToInt(bounds.size().z / columnSize_) + 1),
      columns_(static_cast<std::size_t>(width_) * depth_) {
  for (const AreaTriangle& triangle : triangles) {
    const auto& [a, b, c] = triangle.corners;
    const float normalY = triangle.corners.areaNormal().y;
    // Upright faces cover no ground, and HeightAt would divide by almost zero.
    if (std::abs(normalY) < kUprightNormalY) continue;
    const Bounds box = triangle.bounds();
    const int firstX = ColumnX(box.min().x);
    const int lastX = ColumnX(box.max().x);
    const int lastZ = ColumnZ(box.max().z);
    for (int z = ColumnZ(box.min().z); z <= lastZ; ++z) {
      for (int x = firstX; x <= lastX; ++x) columns_[z * width_ + x].push_back(static_cast<int>(faces_.size()));
    }
    // Added after the loop, which used the size of the list as the index of this face.
    faces_.push_back({a, b - a, c - a, normalY});
  }
}

std::optional<float> GroundMap::HeightBelow(Vector3 point) const {
  std::optional<float> highest;
  for (const int index : FacesNear(point)) {
    if (faces_[index].normalY < 0) continue;
    const std::optional<float> height = faces_[index].HeightAt(point, kSeamSlack);
    if (height && *height <= point.y) highest = std::max(*height, highest.value_or(-kInfinity));
  }
  return highest;
}

bool GroundMap::IsInsideSolid(Vector3 point) const {
  point += kOffEdges;
  int depth = 0;
  for (const int index : FacesNear(point)) {
    const std::optional<float> height = faces_[index].HeightAt(point, 0);
    // Each front seen above closes a solid and each back opens one. Inside a box only the top
    // counts, giving 1; beneath it top and bottom cancel out to 0.
    if (height && *height > point.y) depth += faces_[index].normalY > 0 ? 1 : -1;
  }
  return depth > 0;
}

// Solves for the shares of both edges that lead from the corner to the point. With edges (0, 0, 4)
// and (4, 0, 0), normalY is 16, and a point at x 1, z 2 has shares 0.5 and 0.25, whose sum is
// below 1, so it is inside. The signed divisor makes this work for faces that look down too.
std::optional<float> GroundMap::Face::HeightAt(Vector3 point, float slack) const {
  const float x = point.x - corner.x;
  const float z = point.z - corner.z;
  const float alongFirst = (z * secondEdge.x - x * secondEdge.z) / normalY;
  const float alongSecond = (x * firstEdge.z - z * firstEdge.x) / normalY;
  if (alongFirst < -slack || alongSecond < -slack || alongFirst + alongSecond > 1 + slack) return std::nullopt;
  return corner.y + firstEdge.y * alongFirst + secondEdge.y * alongSecond;
}

// Points outside the level fall into the outermost column, so the index stays in range.
int GroundMap::ColumnX(float x) const { return Clamp(FloorToInt((x - origin_.x) / columnSize_), 0, width_ - 1); }

int GroundMap::ColumnZ(float z) const { return Clamp(FloorToInt((z - origin_.z) / columnSize_), 0, depth_ - 1); }

const std::vector<int>& GroundMap::FacesNear(Vector3 point) const {
  return columns_[ColumnZ(point.z) * width_ + ColumnX(point.x)];
}

}  // namespace engine
