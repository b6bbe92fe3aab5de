#pragma once

#include <algorithm>
#include <cmath>

#include "engine/scene/routine.h"

namespace tarq {

/// A wait cut into short steps, so that a routine can hold it during a hit stop or give it up:
///
///   for (Countdown left(seconds); left.running(); left.CountUnless(held)) co_await left.Step();
class Countdown {
 public:
  explicit Countdown(float seconds) : seconds_(seconds) {}

  // Each step is taken off the whole length, not off what it left, and a leftover within the rounding of that sum
  // is none: a length of whole steps takes just that many, not one more nearly empty one.
  bool running() const { return remaining() > std::min(std::abs(seconds_) * kRounding, kStep); }
  float remaining() const { return seconds_ - (static_cast<float>(steps_) * kStep); }

  engine::Wait Step() const { return engine::WaitSeconds(std::min(remaining(), kStep)); }
  void Count() { ++steps_; }
  void CountUnless(bool held) {
    if (!held) Count();
  }

 private:
  static constexpr float kStep = 0.2F;       // seconds
  static constexpr float kRounding = 1e-6F;  // of the length

  float seconds_;
  int steps_ = 0;
};

}  // namespace tarq
