#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <iterator>

#include "engine/core/random.h"

namespace game {

/// The random numbers of a test, apart from those of the world.
class Dice : public engine::RandomGenerator {
 public:
  using RandomGenerator::RandomGenerator;

  bool Chance(float share) { return Range(0.0F, 1.0F) < share; }
  /// The list must not be empty.
  template <class List>
  auto Pick(const List& list) {
    return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
  }
  template <class T>
  T Pick(std::initializer_list<T> list) {
    return Pick<std::initializer_list<T>>(list);
  }
};

/// The seeds 0 to `count` - 1. To look further than CI does, TARQ_FIRST_SEED moves them and TARQ_SEED_COUNT widens
/// them.
inline auto Seeds(int count) {
  const auto chosen = [](const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::stoi(value) : otherwise;
  };
  const int first = chosen("TARQ_FIRST_SEED", 0);
  return testing::Range(first, first + chosen("TARQ_SEED_COUNT", count));
}

}  // namespace game
