#pragma once

#include "engine/assets/texture.h"
#include "engine/render/gl/gl_name.h"

namespace engine::gl {

/// A texture on the graphics device. Shaders read it in linear light.
class TextureCopy {
 public:
  explicit TextureCopy(const Texture& texture) : revision_(texture.revision()) {
    Upload(texture.bitmap(), texture.sampling());
  }
  TextureCopy(const Bitmap& bitmap, const Sampling& sampling) { Upload(bitmap, sampling); }

  /// Follows the changes of the texture that it was built from. Like the constructors, it may bind itself to the
  /// active texture unit.
  void Refresh(const Texture& texture);
  GLuint name() const { return name_.get(); }

 private:
  void Upload(const Bitmap& original, const Sampling& sampling) const;

  TextureName name_;
  int revision_ = 0;
};

}  // namespace engine::gl
