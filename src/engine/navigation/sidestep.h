#pragma once

#include "engine/core/vector.h"

namespace engine {

/// Gets an agent past a row of others. Avoidance alone looks too little ahead for that, and would wait behind the row.
class Sidestep {
 public:
  /// For each frame in which others block the way: `wanted`, or for a while after a stall, the same turned to one side.
  Vector3 Adjust(Vector3 wanted, Vector3 velocity, float seconds);
  /// It remembers its side, so that it goes on round the row and not to and fro.
  void End() { stalledTime_ = timeLeft_ = 0; }

 private:
  float stalledTime_ = 0;
  float timeLeft_ = 0;
  float side_ = 0;  // 1 right, -1 left, 0 before the first stall
};

}  // namespace engine
