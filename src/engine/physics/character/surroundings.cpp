#include "engine/physics/character/surroundings.h"

#include <algorithm>

#include "engine/physics/simulation/broadphase.h"

namespace engine::physics {
namespace {

// A piece blocks only if going on for kLookAhead would dent the skin by kDent. The seams of a floor or wall that the
// character slides along never do, so they cannot trip it. Both in metres.
constexpr float kDent = 0.003F;
constexpr float kLookAhead = 0.5F;
/// The cosine below which a move counts as running along a surface.
constexpr float kGrazing = 1e-3F;

}  // namespace

void Surroundings::Gather(const Broadphase& broadphase, const Proxy& character, const Bounds& region) {
  proxies_.clear();
  broadphase.ForEachIn(region, [this, &character](const Proxy& proxy) {
    if (!proxy.isTrigger && !AreIgnored(character, proxy) && !IsCharacterAndOwnPart(character, proxy)) {
      proxies_.push_back(&proxy);
    }
  });
  std::sort(proxies_.begin(), proxies_.end(), [](const Proxy* a, const Proxy* b) { return a->id < b->id; });

  pieces_.clear();
  for (const Proxy* proxy : proxies_) {
    proxy->shape.ForEachPieceIn(region, [&](const Convex& convex) { pieces_.push_back({proxy, convex}); });
  }
}

std::optional<Obstruction> Surroundings::Sweep(const Rounded& capsule, Vector3 travel) const {
  const float length = travel.Length();
  if (length == 0) return std::nullopt;
  const Vector3 direction = travel / length;

  std::optional<Obstruction> first;
  float firstDent = length + kLookAhead;
  for (const Piece& piece : pieces_) {
    const auto reached = physics::Sweep(capsule.GrownBy(kSkin), direction, length, piece.convex);
    if (!reached || Dot(reached->normal, direction) > -kGrazing || !piece.Faces(*reached)) continue;
    const auto dented = physics::Sweep(capsule.GrownBy(kSkin - kDent), direction, firstDent, piece.convex);
    if (!dented || (first && dented->distance == firstDent)) continue;
    firstDent = dented->distance;
    first = Obstruction{piece.proxy, *reached};
  }
  return first;
}

std::optional<Touch> Surroundings::CastDown(Vector3 origin, float maxDistance) const {
  std::optional<Touch> first;
  for (const Piece& piece : pieces_) {
    if (auto hit = CastRay(origin, Vector3::Down(), first ? first->distance : maxDistance, piece.convex)) first = hit;
  }
  return first;
}

std::optional<Obstruction> Surroundings::WayOutOfMesh(const Rounded& capsule) const {
  for (const Proxy* proxy : proxies_) {
    if (const std::optional<Touch> touch = proxy->shape.WayOutOfMesh(capsule)) return Obstruction{proxy, *touch};
  }
  return std::nullopt;
}

}  // namespace engine::physics
