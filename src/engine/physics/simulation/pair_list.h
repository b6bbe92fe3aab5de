#pragma once

#include <vector>

#include "engine/physics/simulation/broadphase.h"
#include "engine/physics/simulation/contact_reports.h"
#include "engine/physics/simulation/contact_solver.h"
#include "engine/physics/simulation/pair.h"

namespace engine::physics {

/// All pairs of neighbouring proxies, ordered by their ids, and the parts of a step that work on them.
class PairList {
 public:
  explicit PairList(Narrowphase& narrowphase) : narrowphase_(narrowphase) {}

  /// Drops the pairs that have drifted apart and, without exits, those of removed proxies.
  void DropParted();
  void AddNewNeighbours(Broadphase& broadphase);
  /// Changes the bodies' velocity and travel so that solid colliders stay out of each other.
  void ResolveCollisions(float seconds);
  /// After the bodies have moved: finds what touches.
  void Conclude(ContactReports& reports);

 private:
  Narrowphase& narrowphase_;
  ContactSolver solver_;
  std::vector<Pair> pairs_;

  // Kept only for their capacity.
  std::vector<Pair> merged_;
  std::vector<Broadphase::Neighbours> neighbours_;
  std::vector<Pair*> solid_;
  std::vector<Pair*> pressing_;
  std::vector<Touch> touches_;
};

}  // namespace engine::physics
