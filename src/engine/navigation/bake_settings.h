#pragma once

#include "engine/core/settings.h"

namespace engine {

/// The body that a navigation mesh leaves room for, and how finely it is baked.
struct BakeSettings {
  SETTINGS_OF(BakeSettings);
  SETTING(float, agentRadius, 0.5F);  // metres kept from walls and edges
  SETTING(float, agentHeight, 2);     // metres of headroom
  SETTING(float, stepHeight, 0.5F);   // metres
  SETTING(float, slopeLimit, 45);     // degrees
  SETTING(float, cellSize, 0.25F);    // metres; widened for very large levels, to bound the time of a bake
};

}  // namespace engine
