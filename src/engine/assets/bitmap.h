#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"

namespace engine {

/// A gamma-encoded colour with straight alpha, one byte a channel.
struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  /// Channels are held to 0..1.
  static Pixel From(Color color);
  bool operator==(const Pixel&) const = default;
};

/// Pixels in memory, row by row from the top left.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  std::span<Pixel> pixels() { return pixels_; }
  std::span<const Pixel> pixels() const { return pixels_; }
  Pixel& at(int x, int y) { return pixels_.at(IndexOf(x, y)); }
  Pixel at(int x, int y) const { return pixels_.at(IndexOf(x, y)); }

 private:
  std::size_t IndexOf(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

/// The longest side of a picture that loads, in pixels.
inline constexpr int kLongestPngSide = 8192;

/// Throws DataError, naming `file`, when the bytes are no sound PNG picture.
Bitmap DecodePng(std::string_view bytes, std::string_view file);
/// The width and height that a PNG picture gives, read without decoding it; 0 by 0 for bytes that are not one.
std::pair<int, int> PngSize(std::string_view bytes);
std::string EncodePng(const Bitmap& bitmap);
/// Throws FileError.
void SavePng(const Bitmap& bitmap, const std::string& path);

}  // namespace engine
