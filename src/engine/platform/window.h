#pragma once

#include <memory>
#include <string>

#include "engine/platform/graphics_context.h"

namespace engine {

/// The resizable game window and its OpenGL ES 3.0 context, which is current for as long as the window
/// lives. Its default framebuffer is like that of `OffscreenContext`.
class Window {
 public:
  /// Throws `PlatformError`.
  Window(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Before each frame: hands keys, pointer, gamepads, touches, the window's size and a request to close
  /// to the current world, and gives the cursor the state that the world asks for.
  void PollEvents();

  /// Shows what has been drawn, in step with the display where the driver can.
  void Present();

 private:
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
};

}  // namespace engine
