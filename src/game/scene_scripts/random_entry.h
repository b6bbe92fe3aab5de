#pragma once

#include <vector>

#include "engine/core/random.h"

namespace game {

/// The list must not be empty.
template <class T>
const T& RandomEntry(const std::vector<T>& entries) {
  return entries[engine::Random::Range(0, static_cast<int>(entries.size()))];
}

}  // namespace game
