#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/vector.h"

namespace engine {

/// A small generator whose sequence depends only on its seed, on every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) : state_(seed) {}

  std::uint64_t Next();
  /// Both ends included; they may come in either order.
  float Range(float from, float to);
  /// `from` included, `to` excluded; `from` when they are equal. They may come in either order.
  int Range(int from, int to);
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  std::uint64_t state_;
};

/// The current world's random numbers. What only changes the looks should own a RandomGenerator instead.
struct Random {
  static RandomGenerator& generator();

  static float Range(float from, float to) { return generator().Range(from, to); }
  static int Range(int from, int to) { return generator().Range(from, to); }
  static Vector2 InsideUnitCircle() { return generator().InsideUnitCircle(); }
  static Vector3 InsideUnitSphere() { return generator().InsideUnitSphere(); }

  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[i], list[Range(i, count)]);
  }
};

}  // namespace engine
