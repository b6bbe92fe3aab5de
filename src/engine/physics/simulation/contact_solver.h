#pragma once

#include <memory>
#include <vector>

namespace engine::physics {

class Pair;

/// Hands one step's solid contacts to Bullet's solver, and the outcome back to the bodies.
class ContactSolver {
 public:
  ContactSolver();
  ~ContactSolver();

  /// Each pair has contact points and at least one active body.
  void Solve(const std::vector<Pair*>& pairs, float seconds);

 private:
  struct Workspace;

  std::unique_ptr<Workspace> workspace_;
};

}  // namespace engine::physics
