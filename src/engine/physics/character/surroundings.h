#pragma once

#include <optional>
#include <vector>

#include "engine/physics/simulation/proxy.h"

namespace engine::physics {

class Broadphase;

/// The gap, in metres, that a character keeps to everything. It is wider than kContactReach, so that merely standing
/// on or walking along something is no collision.
inline constexpr float kSkin = 0.03F;

struct Obstruction {
  const Proxy* proxy;
  Touch touch;
};

/// The solid pieces that a character can reach in one move, gathered once for all its sweeps.
class Surroundings {
 public:
  void Gather(const Broadphase& broadphase, const Proxy& character, const Bounds& region);

  /// What `capsule` runs into along `travel`; the distance is how far it gets while keeping its skin.
  std::optional<Obstruction> Sweep(const Rounded& capsule, Vector3 travel) const;
  std::optional<Touch> CastDown(Vector3 origin, float maxDistance) const;
  /// The shortest way out for a capsule whose middle is inside a mesh or below the terrain.
  std::optional<Obstruction> WayOutOfMesh(const Rounded& capsule) const;

  /// Calls `visit(const Obstruction&)` for each piece that is at most `gap` away.
  template <class Visit>
  void ForEachWithin(const Rounded& capsule, float gap, const Visit& visit) const {
    for (const Piece& piece : pieces_) {
      const Touch touch = Nearest(capsule, piece.convex);
      if (touch.distance <= gap && piece.Faces(touch)) visit(Obstruction{piece.proxy, touch});
    }
  }

 private:
  struct Piece {
    const Proxy* proxy;
    Convex convex;

    bool Faces(const Touch& touch) const { return !proxy->shape.hasInterior() || !IsFromBehind(touch, convex); }
  };

  std::vector<const Proxy*> proxies_;
  std::vector<Piece> pieces_;
};

}  // namespace engine::physics
