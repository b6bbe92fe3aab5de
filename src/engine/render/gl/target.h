#pragma once

#include <optional>

#include "engine/render/gl/gl_name.h"

namespace engine::gl {

/// Something to draw into that can then be read as a texture.
class Target {
 public:
  struct Layout {
    int width;
    int height;
    GLenum format;  // a depth format makes a shadow map
    int samples = 1;
    bool depthAndStencil = false;
    bool smooth = false;

    bool operator==(const Layout&) const = default;
  };

  /// Throws RenderError when the device cannot draw into such a target.
  explicit Target(const Layout& layout);
  /// Leaves `target` as it is when it has that layout already, or when the device refuses the new layout.
  static Target& Ensure(std::optional<Target>& target, const Layout& layout);

  const Layout& layout() const { return layout_; }
  void Bind() const;
  /// For drawing into the texture itself, over what has been resolved.
  void BindResolved() const;
  /// Brings what was drawn with several samples into the texture. Bind a target afterwards.
  void Resolve() const;
  GLuint texture() const { return texture_.get(); }
  /// Copies the texture's pixels to the context's own framebuffer, stretched to `width` by `height`.
  void CopyToScreen(int width, int height) const;

 private:
  void CreateTexture();
  void AttachStorage(const RenderbufferName& storage, GLenum attachment, GLenum format, int samples) const;
  void CopyPixels(GLuint from, GLuint to) const;
  void RequireComplete() const;

  Layout layout_;
  TextureName texture_;
  FramebufferName textureFrame_;
  std::optional<FramebufferName> samplesFrame_;
  RenderbufferName colorSamples_;
  RenderbufferName depthAndStencil_;
};

}  // namespace engine::gl
