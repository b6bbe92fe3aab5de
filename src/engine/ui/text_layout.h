#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scalar.h"

namespace engine {

/// Lengths are in canvas units, so lines break at the same words at every window size.
struct TextStyle {
  float fontSize = 0;
  bool bold = false;
  float letterSpacing = 0;
  float wrapWidth = kInfinity;

  bool operator==(const TextStyle&) const = default;
};

struct TextLine {
  std::u32string letters;
  std::vector<float> starts;  // of each letter, from the start of the line
  float width = 0;
};

using TextLayout = std::vector<TextLine>;

/// Each malformed sequence gives one replacement character.
std::u32string DecodeUtf8(std::string_view text);

/// Breaks at line feeds, then at spaces, and inside a word only when that alone is too wide.
TextLayout LayOutText(std::string_view text, const TextStyle& style);

}  // namespace engine
