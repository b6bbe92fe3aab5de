#pragma once

#include <chrono>
#include <optional>

namespace game {

/// Whether the world's unscaled time has reached `seconds`. 120 frames of 1/60 s reach 2, however their sum rounds.
bool HasTimeReached(double seconds);

/// Keeps the frames of a window in step with the wall clock.
class FramePacer {
 public:
  /// With `fixedFps` every frame counts for the same length, however long it really took.
  explicit FramePacer(std::optional<double> fixedFps) : fixedFps_(fixedFps) {}

  /// Sleeps while the next frame is not due, and answers the seconds that it counts for.
  double WaitForNextFrame();

 private:
  std::optional<double> fixedFps_;
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
};

}  // namespace game
