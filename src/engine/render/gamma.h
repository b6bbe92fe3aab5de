#pragma once

#include <cmath>

#include "engine/core/color.h"

namespace engine {

/// The reverse of Color::Linear, for colours that arrive in linear light, as those of a model do. Alpha stays.
inline Color LinearToGamma(Color linear) {
  const auto encode = [](float c) { return c <= 0.0031308F ? c * 12.92F : 1.055F * std::pow(c, 1 / 2.4F) - 0.055F; };
  return {encode(linear.r), encode(linear.g), encode(linear.b), linear.a};
}

}  // namespace engine
