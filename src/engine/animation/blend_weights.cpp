/*
 * Gives each blend point the smallest share that any other point leaves it, then scales the shares
 * to a sum of 1.
 */
#include "engine/animation/blend_weights.h"

#include <algorithm>

#include "engine/animation/state_machine.h"

namespace engine {

void ComputeBlendWeights(const AnimatorState& state, Vector2 at, std::vector<float>& weights) {
  const auto placeOf = [&](const BlendPoint& point) {
    return Vector2(point.x, state.yParameter.empty() ? 0 : point.y);
  };
  weights.clear();
  float total = 0;
  for (const BlendPoint& point : state.blend) {
    float weight = 1;
    for (const BlendPoint& other : state.blend) {
      const Vector2 way = placeOf(other) - placeOf(point);
      // Points at the same place skip each other, which would otherwise divide by 0.
      if (way == Vector2()) continue;
      // With points at 0 and 2 and `at` 0.5, the shares are 1 - 1/4 = 0.75 and 1 - 3/4 = 0.25.
      weight = std::min(weight, Clamp01(1 - Dot(at - placeOf(point), way) / way.SquaredLength()));
    }
    weights.push_back(weight);
    total += weight;
  }
  // The nearest point keeps at least a half, so the total is never 0.
  for (float& weight : weights) weight /= total;
}

}  // namespace engine
