#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/clip_track.h"

namespace engine {
namespace {

// A time that is not finite, however it came about, must not lead the sampling outside the keys.
TEST(ClipTrackTest, TimesThatAreNotFiniteHoldTheFirstOrLastKey) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  for (const std::size_t keys : {2U, 3U}) {
    ClipTrack track{"Head", TrackChannel::Position, {0, 0.5F, 1}, {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}}};
    track.times.resize(keys);
    track.values.resize(keys);
    track.Prepare();
    for (const auto& [time, x] : {std::pair(NAN, 1.0F), {-kInfinity, 1}, {kInfinity, static_cast<float>(keys)}}) {
      Transform transform;
      track.Sample(time, transform);
      EXPECT_EQ(transform.position.x, x) << keys << " keys at " << time;
    }
  }
}

}  // namespace
}  // namespace engine
