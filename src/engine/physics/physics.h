#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace engine {

class TerrainCollider;

inline constexpr Vector3 kGravity{0, -9.81F, 0};

struct RayHit {
  Handle<Collider> collider;
  Handle<SceneObject> object;  // that of the collider's body, or its own when it has none
  Vector3 point;
  Vector3 normal;
  float distance = 0;  // along the ray
};

/// Which colliders a query sees. A layer mask alone will do for one.
struct QueryFilter {
  QueryFilter(LayerMask mask = LayerMask::DefaultForRays(), bool hitTriggers = true,
              std::function<bool(const Collider&)> accept = {})
      : mask(mask), hitTriggers(hitTriggers), accept(std::move(accept)) {}

  LayerMask mask;
  bool hitTriggers;
  std::function<bool(const Collider&)> accept;  // optional; must change nothing
};

/// Questions about the current world's colliders, as they stand at this moment. Lists come in the order in which the
/// colliders were switched on, with one entry for each. A query with an argument that is not finite finds nothing,
/// except that a distance may be kInfinity.
struct Physics {
  /// The nearest hit. A ray does not hit a collider that it starts inside.
  static std::optional<RayHit> RayCast(const Ray& ray, float maxDistance = kInfinity, const QueryFilter& filter = {});
  static std::vector<RayHit> RayCastAll(const Ray& ray, float maxDistance = kInfinity, const QueryFilter& filter = {});
  static std::optional<RayHit> LineCast(Vector3 from, Vector3 to, const QueryFilter& filter = {});

  /// A collider that the sphere overlaps from the start is hit at distance 0, at its point nearest to the origin.
  static std::optional<RayHit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                          const QueryFilter& filter = {});
  static std::vector<RayHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                           const QueryFilter& filter = {});

  static std::vector<Handle<Collider>> OverlapSphere(Vector3 center, float radius,
                                                     const QueryFilter& filter = LayerMask::All());
  /// Whether OverlapSphere would find anything; it stops at the first.
  static bool CheckSphere(Vector3 center, float radius, const QueryFilter& filter = LayerMask::All());
  /// The box may be flat.
  static std::vector<Handle<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = {},
                                                  const QueryFilter& filter = LayerMask::All());

  /// Lets two colliders pass through each other without contacts, until either is switched off. Does nothing unless
  /// both are live.
  static void IgnoreContacts(const Collider& first, const Collider& second, bool ignore = true);
  static bool IgnoresContacts(const Collider& first, const Collider& second);

  /// The live terrain that was switched on first; absent when there is none.
  static Handle<TerrainCollider> activeTerrain();
};

}  // namespace engine
