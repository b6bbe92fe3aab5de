#pragma once

#include <utility>

#include "engine/assets/asset.h"
#include "engine/assets/image.h"

namespace engine {

/// How a texture is read between, and beyond, its pixels.
struct Sampling {
  bool smooth = true;
  bool mipmaps = true;
  bool repeat = false;
};

/// A picture to draw with. PNG files load as textures; make others with `Resources::Create<Texture>(name, image)`.
/// Texture coordinates start at the top left.
class Texture final : public Asset {
 public:
  Texture() = default;
  explicit Texture(Image image, Sampling sampling = {}) : image_(std::move(image)), sampling_(sampling) {}

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  const Image& image() const { return image_; }
  const Sampling& sampling() const { return sampling_; }

  /// Ask again for each round of changes: the call is what sends the pixels to the graphics device anew.
  Image& EditImage() {
    ++revision_;
    return image_;
  }
  void SetImage(Image image) { EditImage() = std::move(image); }
  /// Counts the changes.
  int revision() const { return revision_; }

 private:
  Image image_;
  Sampling sampling_;
  int revision_ = 0;
};

}  // namespace engine
