#include "engine/render/gl/texture_copy.h"

namespace engine::gl {

void TextureCopy::Refresh(const Texture& texture) {
  if (std::exchange(revision_, texture.revision()) != texture.revision()) Upload(texture.bitmap(), texture.sampling());
}

void TextureCopy::Upload(const Bitmap& bitmap, const Sampling& sampling) const {
  const bool mipmaps = sampling.mipmaps && !bitmap.pixels().empty();
  const GLint filter = sampling.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glBindTexture(GL_TEXTURE_2D, name_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               bitmap.pixels().data());
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine::gl
