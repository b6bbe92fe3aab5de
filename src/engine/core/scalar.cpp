/*
 * Compares, steps, wraps, smooths and rounds floats, and makes noise from them. AngleDifference
 * and PerlinNoise rely on Wrap to bring their input into one period, and the int conversions all
 * pass through TruncateToInt for its limits.
 */
#include "engine/core/scalar.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

/// The slope that the noise has at a lattice point, dotted with the way from there.
float LatticeSlope(int cellX, int cellY, float offsetX, float offsetY) {
  std::uint32_t hash =
      static_cast<std::uint32_t>(cellX) * 0x9E3779B1U ^ static_cast<std::uint32_t>(cellY) * 0x85EBCA77U;
  hash = (hash ^ (hash >> 15)) * 0x2C1B3C6DU;
  // Picks one of 16 directions, 22.5 degrees apart; the added 0.2 keeps them off the axes.
  const float angle = static_cast<float>((hash ^ (hash >> 13)) % 16) * (kPi / 8) + 0.2F;
  return std::cos(angle) * offsetX + std::sin(angle) * offsetY;
}

// Slope and curvature are 0 at both ends, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

bool Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000; the smallest normal float takes over
  // near zero.
  return std::abs(a - b) <= std::max(1e-6F * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return target > current ? current + maxStep : current - maxStep;
}

float Wrap(float value, float length) {
  if (length <= 0) return 0;
  const float wrapped = value - std::floor(value / length) * length;
  // A tiny negative value can round up to `length` itself, which lies outside the range and
  // becomes 0. NaN fails both tests and gives 0 too.
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float AngleDifference(float from, float to) {
  // From 350 to 10 wraps -340 to 20; from 10 to 350 wraps to 340, answered as -20.
  const float turn = Wrap(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

float SmoothTowards(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  if (deltaTime <= 0) return current;
  const float stiffness = 2 / std::max(smoothTime, 1e-4F);
  const float decay = std::exp(-stiffness * deltaTime);
  const float offset = current - target;
  const float drift = (velocity + stiffness * offset) * deltaTime;
  const float newOffset = (offset + drift) * decay;
  // A change of sign means that the step passed the target. It ends there, with no velocity left
  // to carry it on.
  if (offset * newOffset < 0) {
    velocity = 0;
    return target;
  }
  velocity = (velocity - stiffness * drift) * decay;
  return target + newOffset;
}

int TruncateToInt(float value) {
  // This is 2^31, which a float holds exactly; the largest int would round up to it.
  constexpr float kFirstTooLarge = 2147483648.0F;
  if (std::isnan(value)) return 0;
  if (value >= kFirstTooLarge) return std::numeric_limits<int>::max();
  if (value <= -kFirstTooLarge) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int FloorToInt(float value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(float value) { return TruncateToInt(std::ceil(value)); }
int RoundToInt(float value) { return TruncateToInt(std::nearbyint(value)); }

float PerlinNoise(float x, float y) {
  constexpr float kPeriod = 4096;
  // Cell 4095 is followed by cell 0, so the noise repeats without a seam.
  const auto next = [](int cell) { return (cell + 1) % static_cast<int>(kPeriod); };
  x = Wrap(x, kPeriod);
  y = Wrap(y, kPeriod);
  const int left = FloorToInt(x);
  const int bottom = FloorToInt(y);
  const float u = x - static_cast<float>(left);
  const float v = y - static_cast<float>(bottom);
  const float lower = Lerp(LatticeSlope(left, bottom, u, v), LatticeSlope(next(left), bottom, u - 1, v), Fade(u));
  const float upper =
      Lerp(LatticeSlope(left, next(bottom), u, v - 1), LatticeSlope(next(left), next(bottom), u - 1, v - 1), Fade(u));
  // The blended slopes stay within 0.707 either way, so scaling by 0.707 gives -0.5..0.5. Lattice
  // points always give 0.5.
  return Clamp01(0.5F + Lerp(lower, upper, Fade(v)) * std::sqrt(0.5F));
}

}  // namespace engine
