#include "engine/navigation/navigation_mesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include <gtest/gtest.h>

#include "engine/navigation/detour_bridge.h"

namespace engine {
namespace {

constexpr unsigned short kNoNeighbour = 0xffff;
constexpr int kSide = 200;  // squares of a metre along each side

/// A floor of squares, without those that `isWall` names, for searches too wide to bake in a test's time.
std::unique_ptr<dtNavMesh> GridMesh(bool (*isWall)(int x, int z)) {
  std::vector<unsigned short> corners;
  for (int z = 0; z <= kSide; ++z) {
    for (int x = 0; x <= kSide; ++x) {
      corners.insert(corners.end(), {static_cast<unsigned short>(x), 0, static_cast<unsigned short>(z)});
    }
  }
  std::vector<int> indices(kSide * kSide, -1);
  int count = 0;
  for (int z = 0; z < kSide; ++z) {
    for (int x = 0; x < kSide; ++x) {
      if (!isWall(x, z)) indices[z * kSide + x] = count++;
    }
  }
  const auto square = [&](int x, int z) {
    const bool isInside = x >= 0 && x < kSide && z >= 0 && z < kSide;
    const int index = isInside ? indices[z * kSide + x] : -1;
    return index < 0 ? kNoNeighbour : static_cast<unsigned short>(index);
  };
  const auto corner = [](int x, int z) { return static_cast<unsigned short>(z * (kSide + 1) + x); };
  std::vector<unsigned short> squares;
  for (int z = 0; z < kSide; ++z) {
    for (int x = 0; x < kSide; ++x) {
      if (isWall(x, z)) continue;
      // Its corners and then, edge by edge, the square across each edge.
      squares.insert(squares.end(), {corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z),
                                     kNoNeighbour, kNoNeighbour, square(x - 1, z), square(x, z + 1), square(x + 1, z),
                                     square(x, z - 1), kNoNeighbour, kNoNeighbour});
    }
  }
  std::vector<unsigned short> flags(count, 1);
  std::vector<unsigned char> areas(count, 0);
  dtNavMeshCreateParams tile = {.verts = corners.data(),
                                .vertCount = static_cast<int>(corners.size() / 3),
                                .polys = squares.data(),
                                .polyFlags = flags.data(),
                                .polyAreas = areas.data(),
                                .polyCount = count,
                                .nvp = 6,
                                .bmin = {0, 0, 0},
                                .bmax = {kSide, 1, kSide},
                                .walkableHeight = 2,
                                .walkableRadius = 0.5F,
                                .walkableClimb = 0.5F,
                                .cs = 1,
                                .ch = 1,
                                .buildBvTree = true};
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&tile, &data, &size)) return nullptr;
  auto mesh = std::make_unique<dtNavMesh>();
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) return nullptr;
  return mesh;
}

TEST(NavigationMeshTest, ASearchOverMorePolygonsThanItsNodesStillFindsTheWayRoundAWall) {
  // A wall across the middle, open at one end: the way round is sought over half of its 40,000 squares.
  const Bounds floor = Bounds::FromCorners({}, {kSide, 1, kSide});
  std::unique_ptr<dtNavMesh> polygons = GridMesh([](int x, int z) { return z == kSide / 2 && x < kSide - 1; });
  ASSERT_NE(polygons, nullptr);
  NavigationMesh mesh(std::move(polygons), GroundMap({}, floor), floor, 2);
  const dtQueryFilter filter = AreaFilter(1);
  const std::optional<MeshPoint> start = mesh.Nearest({100.5F, 0, 98.5F}, 1, filter);
  const std::optional<MeshPoint> goal = mesh.Nearest({100.5F, 0, 101.5F}, 1, filter);
  ASSERT_TRUE(start && goal);

  const MeshPath path = mesh.FindPath(*start, *goal, filter);
  ASSERT_FALSE(path.polygons.empty());
  EXPECT_EQ(path.polygons.back(), goal->polygon);
  EXPECT_GT(path.polygons.size(), 200);
  EXPECT_FALSE(path.isCut);
}

}  // namespace
}  // namespace engine
