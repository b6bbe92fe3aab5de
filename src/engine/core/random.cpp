/*
 * Draws repeatable numbers by stepping a 64-bit counter and scrambling it. The other methods all
 * draw through Next, so changing how many draws one makes shifts every later result.
 */
#include "engine/core/random.h"

namespace engine {

std::uint64_t RandomGenerator::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t mixed = (state_ ^ (state_ >> 30)) * 0xBF58476D1CE4E5B9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
  return mixed ^ (mixed >> 31);
}

float RandomGenerator::Range(float from, float to) {
  constexpr double kLargest = (1 << 24) - 1;
  // The top 24 bits over their largest value reach both 0 and 1.
  const double share = static_cast<double>(Next() >> 40) / kLargest;
  return static_cast<float>(from + (static_cast<double>(to) - from) * share);
}

int RandomGenerator::Range(int from, int to) {
  if (from == to) return from;
  // The span of two ints can overflow an int. Range(5, 2) has span -3 and gives 5, 4 or 3.
  const std::int64_t span = std::int64_t{to} - from;
  const auto steps = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(std::abs(span)));
  return static_cast<int>(span > 0 ? from + steps : from - steps);
}

Vector2 RandomGenerator::InsideUnitCircle() {
  const float angle = Range(0.0F, 2 * kPi);
  // Area grows with the radius squared; without the root, points would crowd the centre.
  return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Range(0.0F, 1.0F));
}

Vector3 RandomGenerator::InsideUnitSphere() {
  const Vector3 direction = OnUnitSphere();
  return direction * std::cbrt(Range(0.0F, 1.0F));
}

Vector3 RandomGenerator::OnUnitSphere() {
  // Equal heights of a sphere have equal area, so an even height spreads points evenly.
  const float height = Range(-1.0F, 1.0F);
  const float angle = Range(0.0F, 2 * kPi);
  const float radius = std::sqrt(1 - height * height);
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

}  // namespace engine
