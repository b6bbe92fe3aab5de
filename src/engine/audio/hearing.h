#pragma once

#include "engine/core/settings.h"
#include "engine/core/vector.h"

namespace engine {

struct Transform;

/// How far a positional sound carries. It halves with each doubling of the distance.
struct Reach {
  SETTINGS_OF(Reach);
  SETTING(float, fullVolumeDistance, 5);  // metres
  SETTING(float, silentDistance, 60);     // metres
};

/// The share of a sound that each ear gets, 0..1.
struct Loudness {
  float left = 0;
  float right = 0;

  float total() const { return left + right; }
  Loudness operator*(float factor) const { return {left * factor, right * factor}; }
};

Loudness HeardFrom(const Transform& listener, Vector3 point, const Reach& reach);

}  // namespace engine
