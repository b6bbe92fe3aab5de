/*
 * Opens a resizable SDL window with an OpenGL ES context and links it to the current world once a
 * frame. All SDL objects live in one hidden struct, whose member order settles how they are torn
 * down. Polling first applies the cursor state that the game asked for, then updates the screen
 * size, and then translates the waiting events. Presenting swaps the buffers.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <fmt/core.h>

#include "engine/input/input.h"
#include "engine/platform/event_translator.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// SDL counts how often a subsystem is started, so the destructor undoes just this one start. A
// copy would undo it twice, hence the deleted copy operations. When the constructor throws, the
// destructor does not run, so a failed start is not undone.
class VideoSystem {
 public:
  VideoSystem() {
    // Left to itself SDL falls back on an invisible window when there is no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw PlatformError(fmt::format("there is no display to open a window on ({})", SDL_GetError()));
    }
  }
  ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
};

// Has to run before the window is created, since SDL picks the window's pixel format from these
// attributes. The sizes are minimums, so the driver may give more.
void ChoosePixelFormat() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

// Members are destroyed from last to first: the context goes before its window, and both go before
// the video subsystem that they depend on. Keep this order when adding members.
struct Window::Sdl {
  VideoSystem video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
  EventTranslator translator;
  CursorLock appliedLock = CursorLock::None;

  void ApplyCursor(Input& input, const Screen& screen) {
    // SDL is told only about changes. Both modes are set each time, so going from Locked to
    // Confined ends relative motion as well as starting the grab.
    if (input.cursorLock() != appliedLock) {
      appliedLock = input.cursorLock();
      SDL_SetRelativeMouseMode(appliedLock == CursorLock::Locked ? SDL_TRUE : SDL_FALSE);
      SDL_SetWindowMouseGrab(window.get(), appliedLock == CursorLock::Confined ? SDL_TRUE : SDL_FALSE);
    }
    SDL_ShowCursor(input.cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    if (const std::optional<Vector2> target = input.TakePointerWarp()) {
      // SDL counts rows from the top and the target counts from the bottom: with a height of 720,
      // y = 0 becomes row 719. The height is the one stored by the previous poll.
      SDL_WarpMouseInWindow(window.get(), static_cast<int>(target->x),
                            screen.height() - 1 - static_cast<int>(target->y));
    }
  }
};

Window::Window(const std::string& title, int width, int height) : sdl_(std::make_unique<Sdl>()) {
  constexpr int kSmallestSide = 64;
  ChoosePixelFormat();
  sdl_->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
  if (sdl_->window) {
    sdl_->context.reset(SDL_GL_CreateContext(sdl_->window.get()));
  }
  // One test covers both failures, because without a window the context was never created and is
  // still null.
  if (!sdl_->context) {
    throw PlatformError(fmt::format("cannot open a window with OpenGL ES 3.0 ({})", SDL_GetError()));
  }
  SDL_SetWindowMinimumSize(sdl_->window.get(), kSmallestSide, kSmallestSide);
  // Applies to the current context, so it must follow the context's creation, which also makes it
  // current.
  SDL_GL_SetSwapInterval(1);
  SDL_StopTextInput();                                  // An input method would swallow held keys.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // The click that brings the window forward counts.
}

// Defined here because unique_ptr can delete Sdl only where that type is complete.
Window::~Window() = default;

void Window::PollEvents() {
  auto& screen = World::Service<Screen>();
  sdl_->ApplyCursor(World::Service<Input>(), screen);

  // Gathers events from the system but leaves them queued, so a resize that has just arrived
  // counts in the size read below and the translator still finds every event.
  SDL_PumpEvents();
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(sdl_->window.get(), &width, &height);
  screen.SetSize(width, height);

  sdl_->translator.TranslateWaitingEvents();
}

void Window::Present() { SDL_GL_SwapWindow(sdl_->window.get()); }

}  // namespace engine
