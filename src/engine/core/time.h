#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A world's clock. The frame loop winds it; everyone else reads it through Time.
struct Clock {
  static constexpr double kLongestFrame = 1.0 / 3;  // seconds
  /// A step length that is set very short, also in the middle of a frame, must not make one frame take for ever:
  /// the rest of a frame's time after this many steps is left unsimulated.
  static constexpr int kMostStepsInOneFrame = 2000;

  double time = 0;
  double unscaledTime = 0;
  float frameTime = 0;
  float unscaledFrameTime = 0;
  float timeScale = 1;
  std::uint64_t timeScaleWrites = 0;
  float physicsStep = 0.02F;
  double unsimulatedTime = 0;  // game time that no physics step has covered yet
  int stepsThisFrame = 0;
  bool inPhysicsStep = false;
  bool stepsDue = false;  // the frame has begun and its physics steps are still to come
  std::int64_t frame = 0;

  void Advance(double realSeconds);
  /// Takes one step out of the unsimulated time when there is enough of it.
  bool TakePhysicsStep();
  /// Drops what earlier frames left of a step, so that the steps from here on fall in the frames of a fresh start.
  void StartStepsAfresh();

 private:
  double UnsimulatedAfter(double unsimulated, double gameSeconds) const;
};

/// The current world's clock. Times are in seconds.
struct Time {
  static const Clock& clock();

  /// Game time: starts at 0, follows the time scale and is the same throughout a frame.
  static float now() { return static_cast<float>(clock().time); }
  static float unscaledNow() { return static_cast<float>(clock().unscaledTime); }
  /// The game time that this frame covers; inside a physics step, the step's length.
  static float frameTime() { return clock().inPhysicsStep ? clock().physicsStep : clock().frameTime; }
  static float unscaledFrameTime() { return clock().unscaledFrameTime; }
  /// 0 before the first frame.
  static std::int64_t frame() { return clock().frame; }

  static float timeScale() { return clock().timeScale; }
  /// Held to 0..100. The clock follows it from the next frame on.
  static void SetTimeScale(float scale);
  /// Counts every write of the time scale, also of the value that it has, so that a writer can tell whether another
  /// has written it since.
  static std::uint64_t timeScaleWrites() { return clock().timeScaleWrites; }
  static float physicsStep() { return clock().physicsStep; }
  /// A length of 0 or less runs no steps.
  static void SetPhysicsStep(float seconds);
};

/// The wall clock, for labels and logs. Nothing that is simulated may depend on it.
struct DateTime {
  int year = 0;
  int month = 0;      // 1..12
  int day = 0;        // 1..31
  int dayOfYear = 0;  // 1..366
  int hour = 0;
  int minute = 0;
  int second = 0;

  static DateTime LocalNow();
  static DateTime UtcNow();
  /// "2030-01-31 23:59:59"
  std::string ToText() const;
};

}  // namespace engine
