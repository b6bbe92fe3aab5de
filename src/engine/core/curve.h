#pragma once

#include <vector>

namespace engine {

/// A designer's curve: cubic pieces between keys, level before the first key and after the last.
/// In data: a list of {"time", "value", "inSlope", "outSlope"}, or of [time, value] for straight pieces.
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;

    bool operator==(const Key&) const = default;
  };

  std::vector<Key> keys;  // by rising time

  static Curve Straight(float startTime, float startValue, float endTime, float endValue);
  static Curve Eased(float startTime, float startValue, float endTime, float endValue);

  /// 0 for a curve without keys.
  float Evaluate(float time) const;

  bool operator==(const Curve&) const = default;
};

}  // namespace engine
