/*
 * Turns a collision shape into a list of triangles in world space, wound to face outwards for
 * boxes and rounded shapes. Triangulate goes by the kind of shape: a box gives 12 triangles, a
 * sphere 224 and a capsule 256, while a mesh gives a placed copy of its own. A shape of none of
 * these kinds gives an empty list.
 */
#include "engine/physics/geometry/shape.h"

namespace engine::physics {
namespace {

constexpr int kSlices = 16;      // round the axis
constexpr int kRingsPerEnd = 4;  // from the equator to a tip

std::vector<Triangle> BoxTriangles(const Box& box) {
  const std::array halves = {box.axes[0] * box.halfSize.x, box.axes[1] * box.halfSize.y, box.axes[2] * box.halfSize.z};
  std::vector<Triangle> triangles;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    for (const float side : {1.0F, -1.0F}) {
      const Vector3 middle = box.center + halves[axis] * side;
      // Turning u with the side keeps the winding outwards on both faces, since u cross v then
      // flips too.
      const Vector3 u = halves[(axis + 1) % 3] * side;
      const Vector3 v = halves[(axis + 2) % 3];
      triangles.push_back({middle - u - v, middle + u - v, middle + u + v});
      triangles.push_back({middle - u - v, middle + u + v, middle - u + v});
    }
  }
  return triangles;
}

std::vector<Triangle> RoundedTriangles(const Rounded& rounded) {
  const Vector3 axis = rounded.b - rounded.a;
  const Quaternion turn = axis.IsZero() ? Quaternion() : Quaternion::Between(Vector3::Up(), axis.Normalized());
  // The equator comes twice: once round each end of the segment.
  constexpr int kLastRing = 2 * kRingsPerEnd + 1;
  const auto corner = [&](int ring, int slice) {
    const bool upper = ring > kRingsPerEnd;
    // Rings 0 to 4 run from -90 to 0 degrees round a; rings 5 to 9 run from 0 to 90 round b.
    const float latitude = kPi / 2 * static_cast<float>(ring - kRingsPerEnd - (upper ? 1 : 0)) / kRingsPerEnd;
    // Slice 16 wraps to slice 0, so the seam closes on exactly equal corners.
    const float longitude = 2 * kPi * static_cast<float>(slice % kSlices) / kSlices;
    const float across = std::cos(latitude);
    const Vector3 outwards{across * std::sin(longitude), std::sin(latitude), across * std::cos(longitude)};
    return (upper ? rounded.b : rounded.a) + turn * outwards * rounded.radius;
  };

  std::vector<Triangle> triangles;
  for (int ring = 0; ring < kLastRing; ++ring) {
    if (ring == kRingsPerEnd && axis.IsZero()) continue;
    for (int slice = 0; slice < kSlices; ++slice) {
      const Vector3 low = corner(ring, slice);
      const Vector3 nextHigh = corner(ring + 1, slice + 1);
      // At either tip a ring shrinks to a point, so one triangle of each pair would have no area
      // and is left out.
      if (ring > 0) triangles.push_back({low, corner(ring, slice + 1), nextHigh});
      if (ring + 1 < kLastRing) triangles.push_back({low, nextHigh, corner(ring + 1, slice)});
    }
  }
  return triangles;
}

}  // namespace

std::vector<Triangle> Triangulate(const Shape& shape) {
  if (shape.box()) return BoxTriangles(*shape.box());
  if (shape.rounded()) return RoundedTriangles(*shape.rounded());
  if (!shape.mesh()) return {};
  std::vector<Triangle> triangles = shape.mesh()->mesh->triangles();
  for (Triangle& triangle : triangles) triangle = shape.mesh()->ToWorld(triangle);
  return triangles;
}

}  // namespace engine::physics
