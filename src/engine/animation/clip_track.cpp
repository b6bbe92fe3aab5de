/*
 * Samples one keyed channel by blending linearly between the two keys around a time. Prepare has
 * to come first for rotations, since Sample blends them component by component and so needs
 * neighbouring keys of matching sign.
 */
#include "engine/animation/clip_track.h"

#include <algorithm>

namespace engine {
namespace {

/// The key before `time`, which lies strictly inside the track. Keys are mostly evenly spaced, so a guess comes first.
std::size_t KeyBefore(const std::vector<float>& times, float time) {
  // For keys at 0, 1, 2 and 3 and time 1.5 the share is 0.5 and the guess 1. With keys at 0, 0.1,
  // 0.2 and 3 the guess is 1 again but fails the test, and the search finds key 2.
  const float share = (time - times.front()) / (times.back() - times.front());
  const std::size_t guess =
      std::min(static_cast<std::size_t>(share * static_cast<float>(times.size() - 1)), times.size() - 2);
  if (times[guess] <= time && time < times[guess + 1]) return guess;
  return static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

Vector4 ValueAt(const ClipTrack& track, float time) {
  // Written so that a time that is no number holds the first key rather than falling between none.
  if (!(time > track.times.front())) return track.values.front();
  // A track of one key always ends here or above, so the code below has two keys to work with.
  if (!(time < track.times.back())) return track.values.back();
  const std::size_t key = KeyBefore(track.times, time);
  const Vector4& from = track.values[key];
  if (track.stepped) return from;
  const Vector4& to = track.values[key + 1];
  const float t = (time - track.times[key]) / (track.times[key + 1] - track.times[key]);
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
          from.w + (to.w - from.w) * t};
}

void MakeNeighbours(std::vector<Vector4>& rotations) {
  Quaternion previous;
  for (Vector4& value : rotations) {
    const Quaternion unit = Quaternion(value.x, value.y, value.z, value.w).Normalized();
    // A quaternion and its negative are the same rotation, but blending between opposite signs
    // would take the long way round.
    previous = Dot(unit, previous) < 0 ? Quaternion(-unit.x, -unit.y, -unit.z, -unit.w) : unit;
    value = {previous.x, previous.y, previous.z, previous.w};
  }
}

}  // namespace

void ClipTrack::Prepare() {
  if (channel == TrackChannel::Rotation) MakeNeighbours(values);
  // Compared only after the signs are settled, so that a rotation stored once as q and once as -q
  // counts as constant.
  if (std::all_of(values.begin(), values.end(), [&](const Vector4& value) { return value == values.front(); })) {
    times.resize(1);
    values.resize(1);
  }
}

void ClipTrack::Sample(float time, Transform& transform) const {
  const auto [x, y, z, w] = ValueAt(*this, time);
  if (channel == TrackChannel::Rotation) {
    // A linear blend of two unit quaternions is shorter than 1 unless they are equal.
    const float toUnit = 1 / std::sqrt(x * x + y * y + z * z + w * w);
    transform.rotation = {x * toUnit, y * toUnit, z * toUnit, w * toUnit};
  } else {
    (channel == TrackChannel::Position ? transform.position : transform.scale) = {x, y, z};
  }
}

}  // namespace engine
