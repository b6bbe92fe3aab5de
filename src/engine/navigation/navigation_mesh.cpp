/*
 * Answers where a point lies on a baked Detour mesh, which polygons lead from one point to
 * another, and where that way turns. Callers take both ends from Nearest, hand them to FindPath
 * and may pass the result to CornersOf. FindPath tries a straight ray, then an ordinary search,
 * and a wide one only when the ordinary one ran out of nodes and the island tables say that the
 * goal may be reached. The path lies in a buffer that the next FindPath overwrites.
 */
#include "engine/navigation/navigation_mesh.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/navigation/detour_bridge.h"

namespace engine {
namespace {

constexpr int kSearchNodes = 8192;
// A search that runs out of nodes ends at its best guess, which may be a wall short of a goal that can be reached.
constexpr int kWideSearchNodes = 65534;  // the most that a search can number
constexpr float kFirstSearchReach = 2;   // metres
constexpr float kHeightSlack = 0.5F;     // metres that the mesh may lie above the ground
// The islands of this many filters are kept; agents use one or two area masks.
constexpr std::size_t kFilterIslandTables = 4;

/// Whether a search with the filter enters a polygon that bears the flags.
bool Lets(const dtQueryFilter& filter, unsigned short flags) {
  return (flags & filter.getIncludeFlags()) != 0 && (flags & filter.getExcludeFlags()) == 0;
}

}  // namespace

// The cast keeps the low 16 bits of the mask. No flags are excluded by default, so a mask of 0
// lets in no polygon.
dtQueryFilter AreaFilter(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask));
  return filter;
}

NavigationMesh::NavigationMesh(std::unique_ptr<dtNavMesh> polygons, GroundMap ground, const Bounds& bounds,
                               float headroom)
    : polygons_(std::move(polygons)), ground_(std::move(ground)), bounds_(bounds), headroom_(headroom) {
  if (dtStatusFailed(query_.init(polygons_.get(), kSearchNodes))) throw std::bad_alloc();
  const dtNavMesh& mesh = *polygons_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // Also stored for an empty tile, so that tile numbers stay valid indices. Tiles with 3, no and
    // 5 polygons give starts 0, 3 and 3, and the entry after the loop is the total, 8.
    tileStarts_.push_back(count);
    if (tile->header == nullptr) continue;
    count += tile->header->polyCount;
    for (int j = 0; j < tile->header->polyCount; ++j) flagSets_.push_back(tile->polys[j].flags);
  }
  tileStarts_.push_back(count);
  std::sort(flagSets_.begin(), flagSets_.end());
  flagSets_.erase(std::unique(flagSets_.begin(), flagSets_.end()), flagSets_.end());
  islands_ = MarkIslands(nullptr);
}

// Floods out from each polygon that is let in and has no number yet, with a stack of its own in
// place of recursion.
std::vector<std::uint32_t> NavigationMesh::MarkIslands(const dtQueryFilter* filter) const {
  const dtNavMesh& mesh = *polygons_;
  std::vector<std::uint32_t> islands(static_cast<std::size_t>(tileStarts_.back()), 0);
  const auto lets = [&](const dtPoly& polygon) { return filter == nullptr || Lets(*filter, polygon.flags); };
  std::uint32_t island = 0;
  std::vector<dtPolyRef> open;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile->header == nullptr) continue;
    for (int j = 0; j < tile->header->polyCount; ++j) {
      const dtPolyRef first = mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(j);
      if (islands[IslandIndex(first)] != 0 || !lets(tile->polys[j])) continue;
      ++island;
      open.assign(1, first);
      islands[IslandIndex(first)] = island;
      while (!open.empty()) {
        const dtPolyRef ref = open.back();
        open.pop_back();
        const dtMeshTile* at = nullptr;
        const dtPoly* polygon = nullptr;
        mesh.getTileAndPolyByRefUnsafe(ref, &at, &polygon);
        for (unsigned int link = polygon->firstLink; link != DT_NULL_LINK; link = at->links[link].next) {
          const dtPolyRef next = at->links[link].ref;
          if (next == 0 || islands[IslandIndex(next)] != 0) continue;
          if (filter != nullptr) {
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPolygon = nullptr;
            mesh.getTileAndPolyByRefUnsafe(next, &nextTile, &nextPolygon);
            if (!lets(*nextPolygon)) continue;
          }
          // Marked when it is put on the stack, not when it is taken off, so that a polygon with
          // several links into it is stacked only once.
          islands[IslandIndex(next)] = island;
          open.push_back(next);
        }
      }
    }
  }
  return islands;
}

std::size_t NavigationMesh::IslandIndex(dtPolyRef polygon) const {
  const unsigned int tile = polygons_->decodePolyIdTile(polygon);
  return static_cast<std::size_t>(tileStarts_[tile]) + polygons_->decodePolyIdPoly(polygon);
}

const std::vector<std::uint32_t>& NavigationMesh::IslandsFor(const dtQueryFilter& filter) {
  const unsigned short include = filter.getIncludeFlags();
  const unsigned short exclude = filter.getExcludeFlags();
  // A filter that shuts out none of the flag sets in use sees the same islands as no filter, so it
  // needs no table.
  if (std::ranges::all_of(flagSets_, [&](unsigned short flags) { return Lets(filter, flags); })) return islands_;
  const auto known = std::ranges::find_if(filterIslands_, [&](const FilterIslands& table) {
    return table.includeFlags == include && table.excludeFlags == exclude;
  });
  if (known != filterIslands_.end()) return known->islands;
  // The table that was filled first makes way, even if it was used lately. References from earlier
  // calls must not be kept across this one.
  if (filterIslands_.size() == kFilterIslandTables) filterIslands_.erase(filterIslands_.begin());
  return filterIslands_.emplace_back(FilterIslands{include, exclude, MarkIslands(&filter)}).islands;
}

bool NavigationMesh::MayReach(dtPolyRef from, dtPolyRef to, const dtQueryFilter& filter) {
  const std::vector<std::uint32_t>& islands = IslandsFor(filter);
  const std::uint32_t goal = islands[IslandIndex(to)];
  const std::uint32_t start = islands[IslandIndex(from)];
  // Island 0 stands for every polygon that is shut out, so without this check the loop below would
  // take a shut-out neighbour for the goal's island.
  if (goal == 0) return false;
  if (start != 0) return start == goal;
  // A search sets out from a polygon that its filter shuts out, such as where an agent stood when its mask changed,
  // into those of its neighbours that the filter lets in.
  const dtMeshTile* tile = nullptr;
  const dtPoly* polygon = nullptr;
  polygons_->getTileAndPolyByRefUnsafe(from, &tile, &polygon);
  for (unsigned int link = polygon->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
    const dtPolyRef next = tile->links[link].ref;
    if (next != 0 && islands[IslandIndex(next)] == goal) return true;
  }
  return false;
}

std::optional<MeshPoint> NavigationMesh::Nearest(Vector3 point, float maxDistance, const dtQueryFilter& filter) const {
  // Written as a negation so that a NaN distance is refused along with a negative one.
  if (!IsFinite(point) || !(maxDistance >= 0)) return std::nullopt;
  const Vector3 center = bounds_.ClosestPoint(point);
  // An infinite distance becomes finite here. The centre lies within the bounds, so no point of
  // them is further from it than their diagonal.
  const float fullReach = std::min(maxDistance, bounds_.size().Length());
  // A search costs by its area, and what is sought is nearly always close by.
  for (float reach = kFirstSearchReach;; reach *= 4) {
    reach = std::min(reach, fullReach);
    MeshPoint found;
    RawPoint position{};
    query_.findNearestPoly(Raw(center).data(), Raw({reach, reach + kHeightSlack, reach}).data(), &filter,
                           &found.polygon, position.data());
    found.position = FromRaw(position.data());
    // The search covers a box, so it may find a point in a corner while a nearer one lies just
    // outside. With a reach of 2, a find at 1.8 along both x and z is 2.55 away, and one at 2.1
    // straight along x would be missed; the next round reaches up to 8.
    const bool isSurelyNearest = found.polygon != 0 && Distance(found.position, center) <= reach;
    if (!isSurelyNearest && reach < fullReach) continue;
    // The limit is checked against the point that was asked for, not against the centre that was
    // clamped to the bounds.
    if (found.polygon == 0 || Distance(GroundAt(found.position), point) > maxDistance) return std::nullopt;
    return found;
  }
}

MeshPath NavigationMesh::FindPath(const MeshPoint& from, const MeshPoint& to, const dtQueryFilter& filter) {
  const RawPoint start = Raw(from.position);
  RawPoint end = Raw(to.position);
  int count = 0;
  const auto arrives = [&] { return count > 0 && path_[count - 1] == to.polygon; };

  // The straight way is cheaper to find than a search, and a search over large polygons may miss it.
  float blockedAt = 0;
  query_.raycast(from.polygon, start.data(), end.data(), &filter, &blockedAt, nullptr, path_.data(), &count,
                 kLongestPath);
  dtStatus status = DT_SUCCESS;
  if (!arrives()) {
    status = query_.findPath(from.polygon, to.polygon, start.data(), end.data(), &filter, path_.data(), &count,
                             kLongestPath);
    // No search reaches another island, however wide.
    if (dtStatusDetail(status, DT_OUT_OF_NODES) && MayReach(from.polygon, to.polygon, filter)) {
      status = WideQuery().findPath(from.polygon, to.polygon, start.data(), end.data(), &filter, path_.data(), &count,
                                    kLongestPath);
    }
  }
  if (count > 0 && !arrives()) {
    // The path stops short of the goal, so its end moves to the point of its last polygon that is
    // nearest to the goal. Left at the goal, it would lie outside the path's own polygons.
    query_.closestPointOnPoly(path_[count - 1], Raw(to.position).data(), end.data(), nullptr);
  }
  return {{path_.data(), static_cast<std::size_t>(count)},
          FromRaw(end.data()),
          dtStatusDetail(status, DT_BUFFER_TOO_SMALL)};
}

dtNavMeshQuery& NavigationMesh::WideQuery() {
  if (!wideQuery_) {
    wideQuery_ = std::make_unique<dtNavMeshQuery>();
    if (dtStatusFailed(wideQuery_->init(polygons_.get(), kWideSearchNodes))) {
      // Dropped before the throw, or the next call would find it set and return a query that was
      // not made ready.
      wideQuery_.reset();
      throw std::bad_alloc();
    }
  }
  return *wideQuery_;
}

std::vector<Vector3> NavigationMesh::CornersOf(const MeshPath& path, Vector3 start) const {
  std::vector<float> coordinates(3 * (path.polygons.size() + 2));
  int count = 0;
  query_.findStraightPath(Raw(start).data(), Raw(path.end).data(), path.polygons.data(),
                          static_cast<int>(path.polygons.size()), coordinates.data(), nullptr, nullptr, &count,
                          static_cast<int>(coordinates.size() / 3));
  std::vector<Vector3> corners;
  for (std::size_t i = 1; std::cmp_less(i, count); ++i) corners.push_back(GroundAt(FromRaw(&coordinates[3 * i])));
  return corners;
}

Vector3 NavigationMesh::GroundAt(Vector3 meshPoint) const {
  // Looks down from half the headroom above and takes ground only within half the headroom below.
  // With a headroom of 2 and a mesh point at height 5, the look starts at 6, and ground at 4 or
  // lower is passed over.
  const std::optional<float> height = ground_.HeightBelow(meshPoint.WithY(meshPoint.y + headroom_ / 2));
  // The mesh spans narrow cracks, whose floor may be far below.
  return height && *height > meshPoint.y - headroom_ / 2 ? meshPoint.WithY(*height) : meshPoint;
}

}  // namespace engine
