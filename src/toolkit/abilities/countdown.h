#pragma once

#include <algorithm>

#include "engine/scene/routine.h"

namespace tarq {

/// A wait cut into short steps, so that a routine can hold it during a hit stop or give it up:
///
///   for (Countdown left(seconds); left.running(); left.CountUnless(held)) co_await left.Step();
class Countdown {
 public:
  explicit Countdown(float seconds) : remaining_(seconds) {}

  bool running() const { return remaining_ > 0; }
  float remaining() const { return remaining_; }

  engine::Wait Step() const { return engine::WaitSeconds(std::min(remaining_, kStep)); }
  void Count() { remaining_ -= kStep; }
  void CountUnless(bool held) {
    if (!held) Count();
  }

 private:
  static constexpr float kStep = 0.2F;  // seconds

  float remaining_;
};

}  // namespace tarq
