#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

enum class TrackChannel { Position, Rotation, Scale };

/// The keys of one channel of one node's local transform.
struct ClipTrack {
  std::string node;
  TrackChannel channel = TrackChannel::Rotation;
  std::vector<float> times;     // seconds, ascending; at least one
  std::vector<Vector4> values;  // one for each time; only a rotation uses w
  bool stepped = false;         // holds each key until the next

  /// Readies the keys for cheap sampling: rotations become neighbours of unit length, a constant track one key.
  void Prepare();
  /// Writes its channel of `transform`. The first and last keys hold outside their times.
  void Sample(float time, Transform& transform) const;
};

}  // namespace engine
