#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// One letter at one size. Lengths are in quarters of a pixel.
struct GlyphKey {
  static constexpr int kStepsInPixel = 4;

  char32_t letter = 0;
  bool bold = false;
  int size = 0;     // of the em
  int outline = 0;  // how much fatter it is made on each side
  int shift = 0;    // to the right, less than a pixel

  auto operator<=>(const GlyphKey&) const = default;
};

struct GlyphCoverage {
  int left = 0;  // pixels from the pen to the first column
  int top = 0;   // pixels from the baseline up to the first row
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rows;  // from the top
};

/// The service that holds the typeface, regular and bold. Throws FileError when a font file cannot be read.
class Fonts {
 public:
  /// The height of a capital letter, in ems.
  static constexpr float kCapitalHeight = 0.727F;

  Fonts();
  ~Fonts();

  /// In ems.
  float Advance(char32_t letter, bool bold);
  /// Empty for a letter without ink.
  GlyphCoverage Rasterise(const GlyphKey& key);

 private:
  struct Library;
  std::unique_ptr<Library> library_;
};

}  // namespace engine
