/*
 * Turns triangles into a tiled navigation mesh with Recast and Detour. The settings become sizes
 * in cells, and then each tile is baked by itself: triangles are rasterized into solid spans, the
 * floors on them are filtered and shrunk by the body's radius, and what is left is cut into
 * regions, outlines and polygons. The finished tiles and the ground map, which also serves to find
 * floors inside solids, move into the resulting NavigationMesh. A tile that fails at some step is
 * left out, and the bake fails only if no tile succeeds.
 */
#include "engine/navigation/mesh_baker.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/navigation/detour_bridge.h"
#include "engine/navigation/navigation_mesh.h"

namespace engine {
namespace {

// Tiles bound the memory of a bake, and keep polygons compact, which the path search needs to find short ways.
constexpr int kTileCells = 64;
// Detour packs tile, polygon and a salt into one reference, by default of 32 bits, and refuses a
// layout that leaves the salt fewer than 10. These polygons take 12 bits, and at most 22 * 22 =
// 484 tiles take 9, which leaves 11. Raise this or the cells per side only with that sum in mind.
constexpr int kMostPolygonsInTile = 4096;
constexpr float kMostCellsPerSide = 1400;
constexpr float kSmallestCell = 0.05F;   // metres
constexpr float kCellHeight = 0.1F;      // metres
constexpr float kTileHeadroom = 1;       // metres that a tile reaches beyond the level, below and above
constexpr float kLargestBody = 10;       // metres
constexpr float kSmallestIsland = 1;     // m²
constexpr float kOutlineError = 1.1F;    // cells
constexpr float kHeightSampleCells = 8;  // between samples of the height inside a polygon
constexpr float kHeightError = 0.2F;     // metres

// Pairs each Recast object with its own free function, so that early returns release it.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Recast's area 0 is what cannot be walked on.
unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }
// Undoes the shift of RecastArea, so that bit n stands for area n as in an area mask: area 3 is
// Recast's 4 and gets flag 8. It must not be given Recast's area 0, and area 15 uses the last of
// the 16 bits.
unsigned short AreaFlag(unsigned char recastArea) { return static_cast<unsigned short>(1U << (recastArea - 1)); }

/// Sizes in cells, from settings that may hold anything.
rcConfig Configure(const BakeSettings& settings, const Bounds& bounds) {
  // Infinities and NaN become 0, which the minimums below then raise where 0 will not do.
  const auto held = [](float metres) { return std::isfinite(metres) ? Clamp(metres, 0.0F, kLargestBody) : 0; };
  rcConfig config{};
  // A level 700 m wide gets cells of at least 700 / 1400 = 0.5 m, whatever finer size is set.
  config.cs = std::max({kSmallestCell, held(settings.cellSize), bounds.size().x / kMostCellsPerSide,
                        bounds.size().z / kMostCellsPerSide});
  // A column holds only so many cells, and ground above the last would be pressed down onto it.
  config.ch = std::max(kCellHeight, (bounds.size().y + 2 * kTileHeadroom) / static_cast<float>(RC_SPAN_MAX_HEIGHT));
  // Stays short of 90 degrees, where the cosine reaches zero and upright walls would begin to pass
  // as ground.
  config.walkableSlopeAngle = Clamp(settings.slopeLimit, 0.0F, 89.0F);
  // Recast demands at least 3 cells here. With the default settings and cells 0.1 m high, this is
  // 20 and the climb below is 5.
  config.walkableHeight = std::max(3, RoundToInt(held(settings.agentHeight) / config.ch));
  config.walkableClimb = RoundToInt(held(settings.stepHeight) / config.ch);
  // Rounded up so that the body is not let nearer to walls than asked, and capped so that the
  // border cannot outgrow the tile by much.
  config.walkableRadius = std::min(CeilToInt(held(settings.agentRadius) / config.cs), kTileCells);
  // Erosion also eats inward from the rim of the rasterized square, so the border must be wider
  // than the radius. The defaults give a radius of 2, a border of 5 and a width of 64 + 10 = 74
  // cells.
  config.borderSize = config.walkableRadius + 3;
  config.width = config.height = kTileCells + 2 * config.borderSize;
  // Region sizes count cells: 1 m² of cells 0.25 m wide is 16.
  config.minRegionArea = FloorToInt(kSmallestIsland / (config.cs * config.cs));
  config.mergeRegionArea = kTileCells * kTileCells / 8;
  return config;
}

class Baker {
 public:
  Baker(std::span<const AreaTriangle> triangles, const Bounds& bounds, const BakeSettings& settings)
      : triangles_(triangles), bounds_(bounds), config_(Configure(settings, bounds)), ground_(triangles, bounds) {
    // Kept in step with triangles_ by index, and worked out once because each tile tests all of
    // them.
    for (const AreaTriangle& triangle : triangles) triangleBounds_.push_back(triangle.bounds());
  }

  // Can be called only on a temporary, since it moves the polygons and the ground map out of the
  // baker.
  std::unique_ptr<NavigationMesh> Bake() && {
    // The added tile covers the remainder: with tiles of 16 m, a level 40 m wide needs 3.
    const int columns = FloorToInt(bounds_.size().x / tileSize()) + 1;
    const int rows = FloorToInt(bounds_.size().z / tileSize()) + 1;
    const Vector3 origin = bounds_.min();
    const dtNavMeshParams layout = {
        {origin.x, origin.y, origin.z}, tileSize(), tileSize(), columns * rows, kMostPolygonsInTile};
    if (dtStatusFailed(polygons_->init(&layout))) return nullptr;
    bool hasGround = false;
    for (int z = 0; z < rows; ++z) {
      // The compound assignment does not short-circuit, so later tiles are still baked once one
      // has ground.
      for (int x = 0; x < columns; ++x) hasGround |= BakeTile(x, z);
    }
    if (!hasGround) return nullptr;
    return std::make_unique<NavigationMesh>(std::move(polygons_), std::move(ground_), bounds_, headroom());
  }

 private:
  float tileSize() const { return kTileCells * config_.cs; }
  float headroom() const { return static_cast<float>(config_.walkableHeight) * config_.ch; }

  /// False when the tile has no ground.
  bool BakeTile(int x, int z) {
    const Owned<rcCompactHeightfield> floors(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    const Owned<rcPolyMesh> mesh(rcAllocPolyMesh(), rcFreePolyMesh);
    const Owned<rcPolyMeshDetail> heights(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    if (!FindFloors(TileBounds(x, z), *floors)) return false;
    // Must precede the erosion, which then keeps the radius clear of the edges that this leaves as
    // well.
    RemoveFloorsInsideSolids(*floors);
    // Each step feeds on the result of the one before, and the first failure ends the chain.
    // Erosion may have used up the last floor, hence the check for outlines.
    return rcErodeWalkableArea(&context_, config_.walkableRadius, *floors) &&
           rcBuildDistanceField(&context_, *floors) &&
           rcBuildRegions(&context_, *floors, config_.borderSize, config_.minRegionArea, config_.mergeRegionArea) &&
           rcBuildContours(&context_, *floors, kOutlineError, 0, *outlines) && outlines->nconts > 0 &&
           rcBuildPolyMesh(&context_, *outlines, DT_VERTS_PER_POLYGON, *mesh) &&
           rcBuildPolyMeshDetail(&context_, *mesh, *floors, kHeightSampleCells * config_.cs, kHeightError, *heights) &&
           AddTile(x, z, *mesh, *heights);
  }

  /// With the border that lets a tile see the walls of its neighbours.
  Bounds TileBounds(int x, int z) const {
    const float border = static_cast<float>(config_.borderSize) * config_.cs;
    const Vector3 corner = bounds_.min() + Vector3(static_cast<float>(x), 0, static_cast<float>(z)) * tileSize();
    // The square must match the width set in Configure. By default tile 1 spans 16 - 1.25 = 14.75
    // m to 32 + 1.25 = 33.25 m from the level's edge, which is 18.5 m or 74 cells.
    return Bounds::FromCorners(
        corner - Vector3(border, kTileHeadroom, border),
        corner + Vector3(tileSize() + border, bounds_.size().y + kTileHeadroom, tileSize() + border));
  }

  bool FindFloors(const Bounds& tile, rcCompactHeightfield& floors) {
    const Owned<rcHeightfield> solids(rcAllocHeightfield(), rcFreeHeightField);
    if (!rcCreateHeightfield(&context_, *solids, config_.width, config_.height, Raw(tile.min()).data(),
                             Raw(tile.max()).data(), config_.cs, config_.ch)) {
      return false;
    }
    // The height of a unit normal is the cosine of the slope, about 0.71 at 45 degrees. The small
    // allowance admits slopes right at the limit.
    const float steepestNormalY = std::cos(Radians(config_.walkableSlopeAngle)) - kTinyLength;
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
      if (!tile.Intersects(triangleBounds_[i])) continue;
      const auto& [corners, area] = triangles_[i];
      const bool isWalkable = corners.areaNormal().Normalized().y >= steepestNormalY;
      // Faces too steep or turned down are drawn as well, because they still block the way and
      // limit the headroom.
      rcRasterizeTriangle(&context_, Raw(corners.a).data(), Raw(corners.b).data(), Raw(corners.c).data(),
                          isWalkable ? RecastArea(area) : RC_NULL_AREA, *solids, config_.walkableClimb);
    }
    // The order matters: this one makes low obstacles such as kerbs walkable again, and the next
    // two must have the last word on ledges and low ceilings.
    rcFilterLowHangingWalkableObstacles(&context_, config_.walkableClimb, *solids);
    rcFilterLedgeSpans(&context_, config_.walkableHeight, config_.walkableClimb, *solids);
    rcFilterWalkableLowHeightSpans(&context_, config_.walkableHeight, *solids);
    return rcBuildCompactHeightfield(&context_, config_.walkableHeight, config_.walkableClimb, *solids, floors) &&
           floors.spanCount > 0;
  }

  /// Recast sees only surfaces, so it takes the inside of a large box for a room.
  void RemoveFloorsInsideSolids(rcCompactHeightfield& floors) const {
    for (int z = 0; z < floors.height; ++z) {
      for (int x = 0; x < floors.width; ++x) {
        const rcCompactCell cell = floors.cells[z * floors.width + x];
        // A cell holds the index of its first span and their number; areas runs parallel to spans.
        for (unsigned i = cell.index; i < cell.index + static_cast<unsigned>(cell.count); ++i) {
          // Tests the middle of the cell at half the body's height above the floor, so that the
          // face which forms the floor is not itself counted as lying above.
          const Vector3 offset((static_cast<float>(x) + 0.5F) * floors.cs,
                               static_cast<float>(floors.spans[i].y) * floors.ch + headroom() / 2,
                               (static_cast<float>(z) + 0.5F) * floors.cs);
          if (ground_.IsInsideSolid(FromRaw(floors.bmin) + offset)) floors.areas[i] = RC_NULL_AREA;
        }
      }
    }
  }

  bool AddTile(int x, int z, rcPolyMesh& mesh, const rcPolyMeshDetail& heights) {
    // Recast leaves the flags at zero, and a Detour filter passes only polygons that share a flag
    // with it.
    std::transform(mesh.areas, mesh.areas + mesh.npolys, mesh.flags, AreaFlag);
    // Detour wants the body in metres, so the rounded cell counts are turned back: a step of 0.47
    // m has become 5 cells and is passed as 0.5 m. Its tileY is the row along z.
    dtNavMeshCreateParams tile = {.verts = mesh.verts,
                                  .vertCount = mesh.nverts,
                                  .polys = mesh.polys,
                                  .polyFlags = mesh.flags,
                                  .polyAreas = mesh.areas,
                                  .polyCount = mesh.npolys,
                                  .nvp = mesh.nvp,
                                  .detailMeshes = heights.meshes,
                                  .detailVerts = heights.verts,
                                  .detailVertsCount = heights.nverts,
                                  .detailTris = heights.tris,
                                  .detailTriCount = heights.ntris,
                                  .tileX = x,
                                  .tileY = z,
                                  .bmin = {mesh.bmin[0], mesh.bmin[1], mesh.bmin[2]},
                                  .bmax = {mesh.bmax[0], mesh.bmax[1], mesh.bmax[2]},
                                  .walkableHeight = headroom(),
                                  .walkableRadius = static_cast<float>(config_.walkableRadius) * config_.cs,
                                  .walkableClimb = static_cast<float>(config_.walkableClimb) * config_.ch,
                                  .cs = config_.cs,
                                  .ch = config_.ch,
                                  .buildBvTree = true};
    unsigned char* data = nullptr;
    int size = 0;
    if (mesh.npolys > kMostPolygonsInTile || !dtCreateNavMeshData(&tile, &data, &size)) return false;
    // On success the mesh owns the data and frees it; on failure it is still ours to free.
    if (dtStatusSucceed(polygons_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) return true;
    dtFree(data);
    return false;
  }

  std::span<const AreaTriangle> triangles_;
  std::vector<Bounds> triangleBounds_;
  Bounds bounds_;
  rcConfig config_;
  GroundMap ground_;
  // Switches off Recast's logging and timers.
  rcContext context_{false};
  std::unique_ptr<dtNavMesh> polygons_ = std::make_unique<dtNavMesh>();
};

}  // namespace

std::unique_ptr<NavigationMesh> BakeNavigationMesh(std::span<const AreaTriangle> triangles,
                                                   const BakeSettings& settings) {
  std::unique_ptr<NavigationMesh> mesh;
  if (!triangles.empty()) {
    // Starts from a real triangle, so that the box does not take in a point that belongs to none.
    Bounds bounds = triangles.front().bounds();
    for (const AreaTriangle& triangle : triangles) bounds.Include(triangle.bounds());
    mesh = Baker(triangles, bounds, settings).Bake();
  }
  if (!mesh) Log::Warning("NavigationSurface: no collider on or below it can be walked on");
  return mesh;
}

}  // namespace engine
