#pragma once

#include "engine/core/quaternion.h"

namespace engine {

/// How far a clip carries its character in some span of time, seen from where the character stood before.
struct RootMotion {
  Vector3 travel;
  Quaternion turn;

  /// This motion followed by `next`.
  constexpr RootMotion Then(const RootMotion& next) const { return {travel + turn * next.travel, turn * next.turn}; }
  constexpr RootMotion Reversed() const { return {turn.Inverse() * -travel, turn.Inverse()}; }
  constexpr bool operator==(const RootMotion&) const = default;
};

inline RootMotion Lerp(const RootMotion& from, const RootMotion& to, float t) {
  return from == to ? from : RootMotion{Lerp(from.travel, to.travel, t), Lerp(from.turn, to.turn, t)};
}

/// Builds the weighted mean of root motions.
class RootMotionMix {
 public:
  void Add(float weight, const RootMotion& motion) {
    if (weight <= 0) return;
    total_ += weight;
    mean_ = Lerp(mean_, motion, weight / total_);
  }
  const RootMotion& mean() const { return mean_; }

 private:
  RootMotion mean_;
  float total_ = 0;
};

}  // namespace engine
