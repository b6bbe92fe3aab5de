/*
 * Keeps one navigation mesh for the world, and bakes it from the registered surfaces when it is
 * stale and something needs it. The frame task and both static queries go through BakeIfStale
 * before they touch the mesh, which may be null afterwards.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/crowd.h"
#include "engine/navigation/mesh_baker.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Beyond this a float is too coarse to walk on, and the libraries' cell numbers would overflow.
constexpr float kFarthestGround = 1e5F;
constexpr float kWayReach = 3;  // metres from the ends of a way to the mesh

// A NaN fails the comparison too, so it counts as out of range.
bool IsInRange(Vector3 point) { return point.Length() < kFarthestGround; }

std::vector<AreaTriangle> GatherTriangles(const std::vector<const NavigationSurface*>& surfaces) {
  std::vector<AreaTriangle> triangles;
  for (const NavigationSurface* surface : surfaces) {
    // Higher areas would not fit the 16 bits of a polygon's flags.
    const int area = Clamp(surface->area, 0, kAreaCount - 1);
    for (const Handle<Collider>& collider : surface->CollidersToBake()) {
      for (const Triangle& corners : collider->WorldTriangles()) {
        if (IsInRange(corners.a) && IsInRange(corners.b) && IsInRange(corners.c)) triangles.push_back({corners, area});
      }
    }
  }
  return triangles;
}

}  // namespace

Navigation::Navigation() : crowd_(std::make_unique<Crowd>()) {
  World::Current().Schedule(FramePhase::Navigation, [this] {
    // Baked before the crowd moves, so that it walks on the current ground.
    BakeIfStale();
    crowd_->Advance(Time::frameTime());
  });
}

// Defined here because the header only declares the types that the pointers delete.
Navigation::~Navigation() = default;

std::optional<Vector3> Navigation::NearestPoint(Vector3 point, float maxDistance, int areaMask) {
  Navigation& navigation = World::Service<Navigation>();
  navigation.BakeIfStale();
  if (!navigation.mesh_) return std::nullopt;
  const std::optional<MeshPoint> nearest = navigation.mesh_->Nearest(point, maxDistance, AreaFilter(areaMask));
  if (!nearest) return std::nullopt;
  // The polygons only approximate heights, so the point found is put on the true ground.
  return navigation.mesh_->GroundAt(nearest->position);
}

std::vector<Vector3> Navigation::FindWay(Vector3 from, Vector3 to, int areaMask) {
  Navigation& navigation = World::Service<Navigation>();
  navigation.BakeIfStale();
  if (!navigation.mesh_) return {};
  const dtQueryFilter filter = AreaFilter(areaMask);
  const std::optional<MeshPoint> start = navigation.mesh_->Nearest(from, kWayReach, filter);
  const std::optional<MeshPoint> goal = navigation.mesh_->Nearest(to, kWayReach, filter);
  if (!start || !goal) return {};
  // The way starts from the point on the mesh, which can be up to 3 m from where the caller
  // stands.
  return navigation.mesh_->CornersOf(navigation.mesh_->FindPath(*start, *goal, filter), start->position);
}

void Navigation::BakeIfStale() {
  // Cleared before the bake, so a bake that finds no ground is not repeated at each call.
  if (!std::exchange(stale_, false)) return;
  // The front surface's settings apply to the whole mesh.
  mesh_ = surfaces_.empty() ? nullptr : BakeNavigationMesh(GatherTriangles(surfaces_), *surfaces_.front());
  // Assigning mesh_ has destroyed the old mesh, so the walkers must be moved at once, to null if
  // need be.
  crowd_->MoveOnto(mesh_.get());
}

}  // namespace engine
