#include "engine/navigation/navigation_mesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/navigation/detour_bridge.h"

namespace engine {
namespace {

constexpr unsigned short kNoNeighbour = 0xffff;
constexpr int kSide = 200;  // squares of a metre along each side

/// A floor of squares, without those that `isWall` names, for searches too wide to bake in a test's time. Those that
/// `isFenced` names are of area 1 rather than 0.
std::unique_ptr<dtNavMesh> GridMesh(bool (*isWall)(int x, int z), bool (*isFenced)(int x, int z) = nullptr) {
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
  std::vector<unsigned short> flags;
  for (int z = 0; z < kSide; ++z) {
    for (int x = 0; x < kSide; ++x) {
      if (!isWall(x, z)) flags.push_back(isFenced != nullptr && isFenced(x, z) ? 2 : 1);
    }
  }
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

TEST(NavigationMeshTest, AGoalThatOnlyAreasShutOffIsGivenUpOnAsOneBehindAWall) {
  // The wall of the last test, and a ring of squares round a goal on its far side: walls in one mesh, area 1 in
  // the other. A search that may not enter area 1 cannot reach the goal, so it is not made again wider, which would
  // end round the wall beside the ring, but ends where walls leave it, short of the wall.
  static constexpr auto isWall = [](int x, int z) { return z == kSide / 2 && x < kSide - 1; };
  static constexpr auto isRing = [](int x, int z) { return std::max(std::abs(x - 100), std::abs(z - 110)) == 1; };
  const Bounds floor = Bounds::FromCorners({}, {kSide, 1, kSide});
  NavigationMesh walled(GridMesh([](int x, int z) { return isWall(x, z) || isRing(x, z); }), GroundMap({}, floor),
                        floor, 2);
  NavigationMesh fenced(GridMesh(isWall, isRing), GroundMap({}, floor), floor, 2);
  const dtQueryFilter anywhere = AreaFilter(-1);
  const auto at = [&](NavigationMesh& mesh, Vector3 point) { return *mesh.Nearest(point, 1, anywhere); };
  const MeshPath behindWalls =
      walled.FindPath(at(walled, {100.5F, 0, 98.5F}), at(walled, {100.5F, 0, 110.5F}), AreaFilter(1));
  ASSERT_FALSE(behindWalls.polygons.empty());
  ASSERT_LE(behindWalls.end.z, kSide / 2);  // on the near side of the wall

  dtQueryFilter allButArea1;
  allButArea1.setExcludeFlags(2);
  struct Case {
    const char* name;
    Vector3 from;
    Vector3 to;
    dtQueryFilter filter;
    bool arrives;
  };
  const std::array cases = {
      Case{"shut in by area 1", {100.5F, 0, 98.5F}, {100.5F, 0, 110.5F}, AreaFilter(1), false},
      Case{"shut in by what is left out", {100.5F, 0, 98.5F}, {100.5F, 0, 110.5F}, allButArea1, false},
      Case{"let in", {100.5F, 0, 98.5F}, {100.5F, 0, 110.5F}, anywhere, true},
      Case{"let in by two areas", {100.5F, 0, 98.5F}, {100.5F, 0, 110.5F}, AreaFilter(3), true},
      Case{"round the wall outside the ring", {100.5F, 0, 98.5F}, {100.5F, 0, 101.5F}, AreaFilter(1), true},
      Case{"setting out from area 1", {100.5F, 0, 109.5F}, {100.5F, 0, 98.5F}, AreaFilter(1), true},
      Case{"shut in, mask 5", {100.5F, 0, 98.5F}, {100.5F, 0, 110.5F}, AreaFilter(1 | 4), false},
      Case{"shut in, mask 9", {100.5F, 0, 98.5F}, {100.5F, 0, 110.5F}, AreaFilter(1 | 8), false},
      Case{"shut in, mask 17", {100.5F, 0, 98.5F}, {100.5F, 0, 110.5F}, AreaFilter(1 | 16), false},
  };
  // Twice over, so that each mask is met again after more others than the mesh keeps the islands of.
  for (int round = 0; round < 2; ++round) {
    for (const Case& test : cases) {
      SCOPED_TRACE(test.name);
      const MeshPoint goal = at(fenced, test.to);
      const MeshPath path = fenced.FindPath(at(fenced, test.from), goal, test.filter);
      ASSERT_FALSE(path.polygons.empty());
      EXPECT_EQ(path.polygons.back() == goal.polygon, test.arrives);
      if (!test.arrives) {
        EXPECT_EQ(path.polygons.size(), behindWalls.polygons.size());
        EXPECT_LT(Distance(path.end, behindWalls.end), 0.01F);
      }
    }
  }
}

}  // namespace
}  // namespace engine
