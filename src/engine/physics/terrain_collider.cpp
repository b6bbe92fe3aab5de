/*
 * Gives a terrain its collision triangles, from a grid of heights if there is a valid one, else
 * from the mesh, else as a flat sheet. The dimensions sum up the same sources, with a checksum
 * standing for the heights, so that a changed height shows without comparing whole grids. While
 * enabled, the collider is also listed in the simulation's terrains.
 */
#include "engine/physics/terrain_collider.h"

#include <bit>
#include <cstdint>

#include "engine/assets/mesh.h"
#include "engine/physics/simulation/simulation.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Heights run row by row, centred on the origin: three columns over a width of 10 lie at -5, 0 and
// 5. Needs at least two columns and two rows, or the divisions below are by zero.
std::vector<Triangle> GridTriangles(Vector2 size, std::size_t columns, const std::vector<float>& heights) {
  const std::size_t rows = heights.size() / columns;
  const auto corner = [&](std::size_t column, std::size_t row) {
    const float across = static_cast<float>(column) / static_cast<float>(columns - 1) - 0.5F;
    const float along = static_cast<float>(row) / static_cast<float>(rows - 1) - 0.5F;
    return Vector3(across * std::abs(size.x), heights[row * columns + column], along * std::abs(size.y));
  };
  std::vector<Triangle> triangles;
  for (std::size_t row = 0; row + 1 < rows; ++row) {
    for (std::size_t column = 0; column + 1 < columns; ++column) {
      // Both triangles of a cell share one diagonal and turn the same way, so they face the same
      // side.
      triangles.push_back({corner(column, row), corner(column, row + 1), corner(column + 1, row + 1)});
      triangles.push_back({corner(column, row), corner(column + 1, row + 1), corner(column + 1, row)});
    }
  }
  return triangles;
}

/// Of the grid's layout and every height. It is taken at each physics step, so it costs one multiply per height; any
/// single write, or two heights that trade places, changes it.
std::uint64_t Checksum(int columns, const std::vector<float>& heights) {
  constexpr std::uint64_t kPrime = 0x100000001B3ULL;
  std::uint64_t sum = (0xCBF29CE484222325ULL ^ static_cast<std::uint32_t>(columns)) * kPrime;
  // Multiplying by an odd number loses nothing in 64 bits, so a difference in one height cannot
  // cancel out later.
  for (const float height : heights) sum = (sum ^ std::bit_cast<std::uint32_t>(height)) * kPrime;
  return sum;
}

}  // namespace

REGISTER_COMPONENT(TerrainCollider);

bool TerrainCollider::HeightsFormGrid() const {
  const auto rowLength = static_cast<std::size_t>(columns);
  // The test of columns comes first and guards the remainder against a zero row length. With 3
  // columns, 6 heights pass, while 7 or 3 fail.
  return columns >= 2 && heights.size() % rowLength == 0 && heights.size() >= 2 * rowLength;
}

void TerrainCollider::CheckSettings(const DataNode& node) const {
  if (!heights.empty() && !HeightsFormGrid()) {
    node.Fail("\"heights\" must hold two or more whole rows of \"columns\" values, which must be at least 2");
  }
}

void TerrainCollider::OnEnable() {
  MeshCollider::OnEnable();
  World::Service<physics::Simulation>().terrains.push_back(this);
}

void TerrainCollider::OnDisable() {
  std::erase(World::Service<physics::Simulation>().terrains, this);
  MeshCollider::OnDisable();
}

Collider::Dimensions TerrainCollider::dimensions() const {
  const Dimensions ofMesh = MeshCollider::dimensions();
  if (heights.empty() && ofMesh.asset != 0) return ofMesh;
  return {{size.x, static_cast<float>(heights.size()), size.y}, 0, Checksum(columns, heights)};
}

std::vector<Triangle> TerrainCollider::LocalTriangles() const {
  if (HeightsFormGrid()) return GridTriangles(size, static_cast<std::size_t>(columns), heights);
  std::vector<Triangle> ofMesh = MeshCollider::LocalTriangles();
  // Two columns and four zeros make a flat sheet of two triangles.
  return ofMesh.empty() ? GridTriangles(size, 2, {0, 0, 0, 0}) : ofMesh;
}

}  // namespace engine
