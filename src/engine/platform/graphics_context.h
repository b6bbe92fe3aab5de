#pragma once

#include <memory>
#include <stdexcept>

namespace engine {

/// The machine cannot give us something to draw on: no display, no OpenGL ES 3.0.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An OpenGL ES 3.0 context that needs no display. It is current on the creating thread for as long
/// as it lives, so it must outlive everything that draws with it.
///
/// Like the window's, its default framebuffer has 8-bit colour, depth and stencil and one sample.
class OffscreenContext {
 public:
  /// The size is in pixels. Throws `PlatformError`.
  OffscreenContext(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

 private:
  struct Egl;
  std::unique_ptr<Egl> egl_;
};

}  // namespace engine
