#pragma once

#include <utility>

#include "engine/assets/asset.h"
#include "engine/assets/bitmap.h"

namespace engine {

/// How a texture is read between, and beyond, its pixels.
struct Sampling {
  bool smooth = true;
  bool mipmaps = true;
  bool repeat = false;
};

/// A picture to draw with. PNG files load as textures; make others with `Resources::Create<Texture>(name, bitmap)`.
/// Texture coordinates start at the top left.
class Texture final : public Asset {
 public:
  Texture() = default;
  explicit Texture(Bitmap bitmap, Sampling sampling = {}) : bitmap_(std::move(bitmap)), sampling_(sampling) {}

  int width() const { return bitmap_.width(); }
  int height() const { return bitmap_.height(); }
  const Bitmap& bitmap() const { return bitmap_; }
  const Sampling& sampling() const { return sampling_; }

  /// Ask again for each round of changes: the call is what sends the pixels to the graphics device anew.
  Bitmap& EditBitmap() {
    ++revision_;
    return bitmap_;
  }
  /// Counts the changes.
  int revision() const { return revision_; }

 private:
  Bitmap bitmap_;
  Sampling sampling_;
  int revision_ = 0;
};

}  // namespace engine
