#include "engine/core/curve.h"

#include <algorithm>

namespace engine {

Curve Curve::Straight(float startTime, float startValue, float endTime, float endValue) {
  const float slope = endTime > startTime ? (endValue - startValue) / (endTime - startTime) : 0;
  return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

Curve Curve::Eased(float startTime, float startValue, float endTime, float endValue) {
  return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const auto next = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;

  const Key& last = *(next - 1);
  const float span = next->time - last.time;
  const float t = (time - last.time) / span;
  const float rest = 1 - t;
  return rest * rest * ((1 + 2 * t) * last.value + t * span * last.outSlope) +
         t * t * ((3 - 2 * t) * next->value - rest * span * next->inSlope);
}

}  // namespace engine
