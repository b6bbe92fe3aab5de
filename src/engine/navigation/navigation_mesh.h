#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/navigation/ground_map.h"

namespace engine {

struct MeshPoint {
  dtPolyRef polygon = 0;
  Vector3 position;
};

/// The polygons that a walk crosses. They last until the mesh finds the next path.
struct MeshPath {
  std::span<const dtPolyRef> polygons;
  Vector3 end;
  bool isCut = false;  // the way goes on beyond the longest path that is kept
};

dtQueryFilter AreaFilter(int areaMask);

/// A baked mesh and the questions that can be put to it.
class NavigationMesh {
 public:
  static constexpr int kLongestPath = 512;  // polygons

  NavigationMesh(std::unique_ptr<dtNavMesh> polygons, GroundMap ground, const Bounds& bounds, float headroom);

  /// The distance counts up to the ground under the point that is found.
  std::optional<MeshPoint> Nearest(Vector3 point, float maxDistance, const dtQueryFilter& filter) const;
  /// When `to` is out of reach, the path ends as near to it as one can get. A way longer than the longest path
  /// is cut short, and can be found on from its end. A search over more polygons than an ordinary one numbers
  /// is made again with a wider one.
  MeshPath FindPath(const MeshPoint& from, const MeshPoint& to, const dtQueryFilter& filter);
  /// The points on the ground where the path turns, and its end.
  std::vector<Vector3> CornersOf(const MeshPath& path, Vector3 start) const;
  /// The point of the colliders that a point of the mesh stands for.
  Vector3 GroundAt(Vector3 meshPoint) const;

  dtNavMeshQuery* query() { return &query_; }

 private:
  /// Searches a large, finely broken level; its nodes are taken up only when such a level needs them.
  dtNavMeshQuery& WideQuery();
  /// The islands of polygons as a filter sees them. A search enters only polygons that its filter lets in, so ground
  /// of an area that it shuts out parts islands as a wall does.
  struct FilterIslands {
    unsigned short includeFlags = 0;
    unsigned short excludeFlags = 0;
    std::vector<std::uint32_t> islands;  // of each polygon
  };

  /// Numbers the islands of polygons that links join, from 1, so that a search for a goal on another island, which
  /// cannot be reached, is not made again over more nodes. With a filter, a link is followed only into a polygon that
  /// it lets in, and the polygons that it shuts out are 0.
  std::vector<std::uint32_t> MarkIslands(const dtQueryFilter* filter) const;
  /// The islands as a search with the filter sees them: `islands_` when it lets in every polygon, else a table that is
  /// kept for its flags.
  const std::vector<std::uint32_t>& IslandsFor(const dtQueryFilter& filter);
  /// Whether a search with the filter may reach `to` from `from`.
  bool MayReach(dtPolyRef from, dtPolyRef to, const dtQueryFilter& filter);
  std::size_t IslandIndex(dtPolyRef polygon) const;

  std::unique_ptr<dtNavMesh> polygons_;
  dtNavMeshQuery query_;
  std::unique_ptr<dtNavMeshQuery> wideQuery_;
  GroundMap ground_;
  Bounds bounds_;
  float headroom_;
  std::array<dtPolyRef, kLongestPath> path_{};
  std::vector<int> tileStarts_;           // the index in `islands_` of each tile's first polygon, and then their count
  std::vector<std::uint32_t> islands_;    // of each polygon, following every link
  std::vector<unsigned short> flagSets_;  // the flags that polygons bear, each once
  std::vector<FilterIslands> filterIslands_;  // the latest filled last; the mesh never changes under them
};

}  // namespace engine
