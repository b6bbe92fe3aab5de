#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/routine.h"

namespace tarq {

/// A wait cut into short steps, so that a routine can hold it during a hit stop or give it up:
///
///   for (Countdown left(seconds); left.running(); left.CountUnless(held)) co_await left.Step();
class Countdown {
 public:
  explicit Countdown(float seconds) : seconds_(seconds) {}

  // What the steps took is taken off the whole length, not off what each left, and a leftover within the rounding
  // of that sum is none: a length of whole steps takes just that many, not one more nearly empty one.
  bool running() const { return remaining() > std::min(std::abs(seconds_) * kRounding, kStep); }
  float remaining() const { return static_cast<float>(seconds_ - counted_); }

  engine::Wait Step() {
    stepBegan_ = engine::Time::clock().time;
    asked_ = std::min(remaining(), kStep);
    return engine::WaitSeconds(asked_);
  }
  /// Counts the game time that the step took, which is more than asked when a frame ends past its end: frames of 1/12 s
  /// would otherwise make each step of 0.2 s take 0.25. A wait ends within a rounding of its time, and counts whole.
  void Count() { counted_ += std::max(engine::Time::clock().time - stepBegan_, double{asked_}); }
  void CountUnless(bool held) {
    if (!held) Count();
  }

 private:
  static constexpr float kStep = 0.2F;       // seconds
  static constexpr float kRounding = 1e-6F;  // of the length

  float seconds_;
  double counted_ = 0;
  double stepBegan_ = 0;
  float asked_ = 0;
};

/// One wait and the game time that it took, which is more than asked when the frame that ends it ends past its time:
///
///   const TimedWait step(seconds);
///   co_await step.wait();
///   left -= step.took();
class TimedWait {
 public:
  explicit TimedWait(float seconds) : seconds_(seconds), began_(engine::Time::clock().time) {}

  engine::Wait wait() const { return engine::WaitSeconds(seconds_); }
  /// A wait ends within a rounding of its time, and counts whole.
  float took() const { return static_cast<float>(std::max(engine::Time::clock().time - began_, double{seconds_})); }

 private:
  float seconds_;
  double began_;
};

}  // namespace tarq
