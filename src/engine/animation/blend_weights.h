#pragma once

#include <vector>

#include "engine/core/vector.h"

namespace engine {

struct AnimatorState;

/// The share of each point of the state's blend at these parameter values; the shares add up to 1.
/// A point has it all at its own place, and loses it linearly on the way to each other point.
void ComputeBlendWeights(const AnimatorState& state, Vector2 at, std::vector<float>& weights);

}  // namespace engine
