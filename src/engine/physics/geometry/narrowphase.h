#pragma once

#include <memory>
#include <vector>

#include "engine/physics/geometry/shape.h"

class btCollisionDispatcher;
class btDefaultCollisionConfiguration;

namespace engine::physics {

/// Surfaces nearer to each other than this, in metres, have contact points.
inline constexpr float kContactReach = 0.02F;
inline constexpr std::size_t kMaxContactPoints = 4;

/// Finds where two shapes touch: exactly when one of them is rounded, and by Bullet's algorithms otherwise.
class Narrowphase {
 public:
  /// What Bullet keeps about two boxes or meshes, to build up a stable set of points over several steps.
  class Memory;
  struct MemoryDeleter {
    void operator()(Memory* memory) const;
  };
  /// Must not outlive the narrowphase.
  using MemoryPointer = std::unique_ptr<Memory, MemoryDeleter>;

  Narrowphase();
  ~Narrowphase();

  /// Replaces `touches` by at most kMaxContactPoints, deepest first, on `other` and with normals towards `mover`.
  /// `mover` counts as its convex hull when both are meshes.
  void FindTouches(const Shape& mover, const Shape& other, MemoryPointer& memory, std::vector<Touch>& touches);
  bool Overlap(const Shape& mover, const Shape& other, float margin);

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::vector<Touch> scratch_;
};

}  // namespace engine::physics
