/*
 * Puts a bitmap on the graphics device as an sRGB texture and sends it again when its source has
 * changed. Refresh compares revision numbers and hands a changed texture to Upload, which shrinks
 * the picture in memory if it must, then sets pixels, mipmaps, filtering and wrapping. The texture
 * stays bound to the active unit afterwards.
 */
#include "engine/render/gl/texture_copy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace engine::gl {

void TextureCopy::Refresh(const Texture& texture) {
  // The new revision is stored while the old one is compared, so a second call without a change
  // uploads nothing.
  if (std::exchange(revision_, texture.revision()) != texture.revision()) Upload(texture.bitmap(), texture.sampling());
}

namespace {

/// Half the size each way, four pixels to one; an odd last row or column is taken on its own.
Bitmap Halved(const Bitmap& bitmap) {
  Bitmap half(std::max(1, bitmap.width() / 2), std::max(1, bitmap.height() / 2));
  for (int y = 0; y < half.height(); ++y) {
    for (int x = 0; x < half.width(); ++x) {
      std::array<int, 4> sum{};
      int count = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // A side of 1 has no second pixel: the clamp reads the first one twice, and count still
          // reaches 4.
          const int fromX = std::min(2 * x + dx, bitmap.width() - 1);
          const int fromY = std::min(2 * y + dy, bitmap.height() - 1);
          const Pixel pixel = bitmap.at(fromX, fromY);
          sum[0] += pixel.r;
          sum[1] += pixel.g;
          sum[2] += pixel.b;
          sum[3] += pixel.a;
          ++count;
        }
      }
      // Half the count is added to round to the nearest: a sum of 10 over 4 gives 3, not 2.
      const auto mean = [count](int total) { return static_cast<std::uint8_t>((total + (count / 2)) / count); };
      half.at(x, y) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
    }
  }
  return half;
}

}  // namespace

void TextureCopy::Upload(const Bitmap& original, const Sampling& sampling) const {
  // The device refuses a texture with a side above its largest, which would then sample black: such a one is halved
  // until it fits.
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const auto fits = [largest](const Bitmap& each) {
    // A limit of 0 counts as none. No bitmap would fit it, and since Halved stops at 1 by 1, the
    // loop below would not end.
    return largest <= 0 || (each.width() <= largest && each.height() <= largest);
  };
  std::optional<Bitmap> fitted;
  while (!fits(fitted ? *fitted : original)) fitted = Halved(fitted ? *fitted : original);
  const Bitmap& bitmap = fitted ? *fitted : original;
  const bool mipmaps = sampling.mipmaps && !bitmap.pixels().empty();
  const GLint filter = sampling.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glBindTexture(GL_TEXTURE_2D, name_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               bitmap.pixels().data());
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // Set even without mipmaps, since the initial filter of OpenGL needs them and the texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine::gl
