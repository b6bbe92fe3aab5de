/*
 * Makes a texture that can be drawn into, and optionally a multisampled colour buffer beside it.
 * Drawing goes to the samples when there are any, and Resolve must then copy them before the
 * texture is read or shown. Construction, binding and copying all change the framebuffer binding
 * and do not restore it.
 */
#include "engine/render/gl/target.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/render/rendering.h"

namespace engine::gl {
namespace {

int MostSamples(GLenum format) {
  GLint most = 1;
  // OpenGL lists the sample counts in descending order, so asking for one yields the largest. If
  // the format has none, nothing is written and 1 remains.
  glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &most);
  return most;
}

}  // namespace

Target::Target(const Layout& layout) : layout_(layout) {
  CreateTexture();
  // With 8 samples wanted and 4 possible, 4 are used, while `layout_` still says 8. Ensure
  // therefore recognises the same request next time.
  const int samples = layout.samples > 1 ? std::min(layout.samples, MostSamples(layout.format)) : 1;
  if (samples > 1) {
    glBindFramebuffer(GL_FRAMEBUFFER, samplesFrame_.emplace().get());
    AttachStorage(colorSamples_, GL_COLOR_ATTACHMENT0, layout.format, samples);
  }
  // Attaches to whichever framebuffer is bound: the one for samples if it was made, otherwise the
  // texture's, left bound by CreateTexture. Depth must have as many samples as colour, or the
  // framebuffer is incomplete.
  if (layout.depthAndStencil)
    AttachStorage(depthAndStencil_, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples);
  RequireComplete();
}

Target& Target::Ensure(std::optional<Target>& target, const Layout& layout) {
  if (target && target->layout_ == layout) return *target;
  // The new target is made before the old one goes, so a layout the device refuses leaves the old one in place.
  Target made(layout);
  target.reset();
  return target.emplace(std::move(made));
}

void Target::CreateTexture() {
  const bool isShadowMap = layout_.format == GL_DEPTH_COMPONENT16;
  const GLint filter = layout_.smooth ? GL_LINEAR : GL_NEAREST;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glTexStorage2D(GL_TEXTURE_2D, 1, layout_.format, layout_.width, layout_.height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes the sampler return the result of a depth comparison instead of the depth, as a GLSL
  // shadow sampler expects.
  if (isShadowMap) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glBindFramebuffer(GL_FRAMEBUFFER, textureFrame_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, isShadowMap ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         texture_.get(), 0);
  RequireComplete();
}

void Target::AttachStorage(const RenderbufferName& storage, GLenum attachment, GLenum format, int samples) const {
  glBindRenderbuffer(GL_RENDERBUFFER, storage.get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, layout_.width, layout_.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, storage.get());
}

void Target::RequireComplete() const {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
  throw RenderError(fmt::format("the graphics device cannot draw into a target of {} by {} pixels in format {:#x}",
                                layout_.width, layout_.height, layout_.format));
}

void Target::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, samplesFrame_ ? samplesFrame_->get() : textureFrame_.get());
  glViewport(0, 0, layout_.width, layout_.height);
}

void Target::BindResolved() const {
  glBindFramebuffer(GL_FRAMEBUFFER, textureFrame_.get());
  glViewport(0, 0, layout_.width, layout_.height);
}

void Target::Resolve() const {
  // Without samples, drawing went straight into the texture and there is nothing to copy.
  if (samplesFrame_) CopyPixels(samplesFrame_->get(), textureFrame_.get());
}

void Target::CopyToScreen(int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, textureFrame_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool sameSize = width == layout_.width && height == layout_.height;
  // Reads the texture, so samples have to be resolved before. A scissor rectangle that is still
  // enabled clips the copy.
  glBlitFramebuffer(0, 0, layout_.width, layout_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
}

void Target::CopyPixels(GLuint from, GLuint to) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // A multisampled source can only be copied at equal size, which is why both rectangles match.
  glBlitFramebuffer(0, 0, layout_.width, layout_.height, 0, 0, layout_.width, layout_.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

}  // namespace engine::gl
