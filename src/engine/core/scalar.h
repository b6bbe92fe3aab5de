#pragma once

#include <cmath>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846F;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }

/// Unlike std::clamp this accepts limits in the wrong order, which settings can hold: `low` is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
  if (value < low) return low;
  return value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0F, 1.0F); }

/// A sum held to the largest finite float either way, so that a stored total never becomes an infinity that no
/// later change could bring back.
constexpr float FiniteSum(float value, float amount) {
  return Clamp(value + amount, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

/// `t` is held to 0..1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
/// Where `value` lies between the two, as 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Equal but for rounding.
bool Approximately(float a, float b);
float MoveTowards(float current, float target, float maxStep);
/// `value` wrapped into 0..length.
float Wrap(float value, float length);
/// The shortest turn from one angle to another, in -180..180 degrees.
float AngleDifference(float from, float to);

/// A critically damped spring that reaches `target` in about `smoothTime` seconds; `velocity` is its memory.
float SmoothTowards(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// Float to int without undefined behaviour: values out of range saturate and not-a-number gives 0.
int TruncateToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
/// Halves go to the even neighbour.
int RoundToInt(float value);

/// Smooth gradient noise in 0..1.
float PerlinNoise(float x, float y);

}  // namespace engine
