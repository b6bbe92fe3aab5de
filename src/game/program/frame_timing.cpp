#include "game/program/frame_timing.h"

#include <thread>
#include <utility>

#include "engine/core/time.h"

namespace game {

bool HasTimeReached(double seconds) {
  constexpr double kRelativeRounding = 1e-7;
  return engine::Time::clock().unscaledTime >= seconds * (1 - kRelativeRounding);
}

double FramePacer::WaitForNextFrame() {
  using Seconds = std::chrono::duration<double>;
  // Not every driver waits for the display, and a hidden window never does.
  constexpr double kMostFps = 300;
  const Seconds shortest(1 / fixedFps_.value_or(kMostFps));
  std::this_thread::sleep_until(lastFrame_ + shortest);

  const auto now = std::chrono::steady_clock::now();
  const Seconds taken = now - std::exchange(lastFrame_, now);
  return (fixedFps_ ? shortest : taken).count();
}

}  // namespace game
