/*
 * Answers ray, sphere and box queries about the colliders of the current world. A query takes
 * candidates from a broadphase brought up to date first, then tests layer and trigger, exact shape
 * and the caller's own filter, in that order. Casts run through Cast, where First shortens the
 * reach with each hit and All gathers the lot; overlap queries share Overlaps. Proxies serve as
 * plain pointers within a query and leave it as handles, in order of id when a list is returned.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/simulation/body.h"
#include "engine/physics/simulation/simulation.h"
#include "engine/physics/terrain_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using physics::Proxy;
using physics::Rounded;
using physics::Shape;
using physics::Simulation;
using physics::Touch;

/// A radius or half size is held to this, far beyond any scene: the bounds of a larger shape could not be computed
/// with, and it would meet nothing.
constexpr float kLargestQuerySize = 1e6F;

/// NaN stays, and finds nothing.
float QuerySize(float size) { return std::min(std::max(size, 0.0F), kLargestQuerySize); }
// Each part is held on its own: (-1, 2, 5e6) becomes (0, 2, 1e6).
Vector3 QuerySize(Vector3 halfSize) { return {QuerySize(halfSize.x), QuerySize(halfSize.y), QuerySize(halfSize.z)}; }

/// The filter's own test runs last, once the shape is known to be met, since it often reads far afield.
bool IsOfKind(const Proxy& proxy, const QueryFilter& filter) {
  return filter.mask.Contains(proxy.layer) && (filter.hitTriggers || !proxy.isTrigger);
}

bool IsAccepted(const Proxy& proxy, const QueryFilter& filter) {
  return !filter.accept || filter.accept(*proxy.collider);
}

struct ProxyHit {
  const Proxy* proxy;
  Touch touch;

  RayHit ToRayHit() const {
    SceneObject& object = proxy->body != nullptr ? proxy->body->object() : proxy->collider->object();
    return {proxy->collider, object, touch.point, touch.normal, touch.distance};
  }
};

/// A ray or a moving sphere.
struct Cast {
  Ray ray;
  // Absent for a ray. A radius of 0 is still a sphere: it is swept, so it hits a collider that it
  // starts inside, where a ray would not.
  std::optional<float> radius;
  float reach;
  // Only referred to, so a Cast must not outlive the query that makes it.
  const QueryFilter& filter;

  /// `found(ProxyHit)` may shorten the reach.
  template <class Found>
  void ForEachHit(const Found& found) {
    // A NaN reach fails the comparison, while an infinite one passes. The radius is put in a
    // vector so that the same check can serve for it.
    const bool isUsable = physics::IsUsable(ray.origin) && physics::IsUsable(ray.direction) &&
                          !ray.direction.IsZero() && reach >= 0 && physics::IsUsable(Vector3(radius.value_or(0), 0, 0));
    if (!isUsable) return;
    const Rounded sphere{ray.origin, ray.origin, std::max(0.0F, radius.value_or(0))};
    const auto test = [&](const Proxy& proxy) {
      if (!IsOfKind(proxy, filter)) return;
      // Reads the reach anew for each candidate, so once First has shortened it, farther colliders
      // no longer count as hits.
      const auto touch = radius ? proxy.shape.Sweep(sphere, ray.direction, reach) : proxy.shape.CastRay(ray, reach);
      if (touch && IsAccepted(proxy, filter)) found(ProxyHit{&proxy, *touch});
    };
    World::Service<Simulation>().UpToDateBroadphase().ForEachAlong(ray, sphere.radius, reach, std::cref(test));
  }

  std::optional<RayHit> First() {
    std::optional<ProxyHit> first;
    ForEachHit([&](const ProxyHit& hit) {
      // The reach equals the distance of the best hit so far, so an equal distance is a tie, and
      // the lower id wins whatever order the candidates come in. After id 7 at distance 3, id 9 at
      // 3 loses and id 4 at 3 replaces it.
      const bool losesTie = first && hit.touch.distance == reach && hit.proxy->id > first->proxy->id;
      if (!losesTie) first = hit;
      reach = hit.touch.distance;
    });
    return first ? std::optional(first->ToRayHit()) : std::nullopt;
  }

  std::vector<RayHit> All() {
    std::vector<ProxyHit> found;
    ForEachHit([&found](const ProxyHit& hit) { found.push_back(hit); });
    // By id and not by distance, so the order does not hang on how the broadphase is walked.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.proxy->id < b.proxy->id; });
    std::vector<RayHit> hits;
    hits.reserve(found.size());
    for (const ProxyHit& hit : found) hits.push_back(hit.ToRayHit());
    return hits;
  }
};

// The order of the tests matters: the caller's function is asked only about colliders that do
// overlap.
bool Overlaps(const Shape& probe, const Proxy& proxy, const QueryFilter& filter) {
  return IsOfKind(proxy, filter) &&
         World::Service<Simulation>().narrowphase().Overlap(probe, proxy.shape, physics::kTouching) &&
         IsAccepted(proxy, filter);
}

std::vector<Handle<Collider>> Overlapping(const Shape& probe, const QueryFilter& filter) {
  if (probe.empty()) return {};
  // Kept as proxies until sorted, since the id to sort by is theirs.
  std::vector<const Proxy*> found;
  const auto test = [&](const Proxy& proxy) {
    if (Overlaps(probe, proxy, filter)) found.push_back(&proxy);
  };
  World::Service<Simulation>().UpToDateBroadphase().ForEachIn(probe.bounds(), std::cref(test));
  std::sort(found.begin(), found.end(), [](const Proxy* a, const Proxy* b) { return a->id < b->id; });

  std::vector<Handle<Collider>> colliders;
  colliders.reserve(found.size());
  for (const Proxy* proxy : found) colliders.emplace_back(proxy->collider);
  return colliders;
}

}  // namespace

std::optional<RayHit> Physics::RayCast(const Ray& ray, float maxDistance, const QueryFilter& filter) {
  return Cast{ray, std::nullopt, maxDistance, filter}.First();
}

std::vector<RayHit> Physics::RayCastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) {
  return Cast{ray, std::nullopt, maxDistance, filter}.All();
}

std::optional<RayHit> Physics::LineCast(Vector3 from, Vector3 to, const QueryFilter& filter) {
  // Equal ends leave no direction, and so find nothing.
  return RayCast({from, to - from}, Distance(from, to), filter);
}

std::optional<RayHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter) {
  // A negative radius becomes 0 and is still swept; NaN passes through and is turned away in
  // ForEachHit.
  return Cast{ray, QuerySize(radius), maxDistance, filter}.First();
}

std::vector<RayHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter) {
  return Cast{ray, QuerySize(radius), maxDistance, filter}.All();
}

std::vector<Handle<Collider>> Physics::OverlapSphere(Vector3 center, float radius, const QueryFilter& filter) {
  return Overlapping(Shape(Rounded{center, center, QuerySize(radius)}), filter);
}

bool Physics::CheckSphere(Vector3 center, float radius, const QueryFilter& filter) {
  const Shape probe(Rounded{center, center, QuerySize(radius)});
  if (probe.empty()) return false;
  const auto test = [&](const Proxy& proxy) { return Overlaps(probe, proxy, filter); };
  return World::Service<Simulation>().UpToDateBroadphase().AnyIn(probe.bounds(), std::cref(test));
}

std::vector<Handle<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                  const QueryFilter& filter) {
  // Checked before normalizing; a finite rotation need not come with unit length.
  if (!IsFinite(rotation)) return {};
  return Overlapping(Shape(physics::Box::Turned(center, rotation.Normalized(), QuerySize(halfExtents))), filter);
}

void Physics::IgnoreContacts(const Collider& first, const Collider& second, bool ignore) {
  if (first.proxy_ != nullptr && second.proxy_ != nullptr) physics::SetIgnored(*first.proxy_, *second.proxy_, ignore);
}

bool Physics::IgnoresContacts(const Collider& first, const Collider& second) {
  // Without both proxies there is no pair to ask about, and the answer is false.
  return first.proxy_ != nullptr && second.proxy_ != nullptr && physics::AreIgnored(*first.proxy_, *second.proxy_);
}

Handle<TerrainCollider> Physics::activeTerrain() {
  const std::vector<TerrainCollider*>& terrains = World::Service<Simulation>().terrains;
  return terrains.empty() ? nullptr : terrains.front();
}

}  // namespace engine
