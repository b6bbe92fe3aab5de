/*
 * Sets up an OpenGL ES 3 context that draws into an off-screen buffer through EGL. The constructor
 * goes from display to pixel format, surface and context, and last makes the context current; each
 * step needs the results of those before it. A step that fails throws with its name and EGL's
 * error code. What had been made by then is released by the `Egl` member, which is complete before
 * the constructor's body runs.
 */
#include "engine/platform/graphics_context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/core.h>

#include <array>

namespace engine {
namespace {

// `eglGetError` tells only of the latest EGL call on this thread, so the check must come right
// after the call it judges.
void Require(bool succeeded, const char* step) {
  if (!succeeded) {
    throw PlatformError(fmt::format("cannot draw off screen: {} failed (EGL error {:#x})", step, eglGetError()));
  }
}

/// The display belongs to the whole process and is never terminated: that would end other contexts too.
EGLDisplay OpenDisplay() {
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) {
    // Drivers without the surfaceless platform give no display above, so the default one is tried.
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  }
  Require(eglInitialize(display, nullptr, nullptr) == EGL_TRUE, "starting the graphics driver");
  return display;
}

// The wanted sizes are minimums, so a format with 10 bits of red also matches and may come before
// the 8-bit ones. If none of those returned has exactly 8, the first is used.
EGLConfig ChooseConfig(EGLDisplay display) {
  // clang-format off
  constexpr std::array<EGLint, 15> kWanted = {
      EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
      EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
  // clang-format on
  // Deeper colour sorts first, so the 8-bit format has to be picked out.
  std::array<EGLConfig, 128> configs{};
  EGLint count = 0;
  eglChooseConfig(display, kWanted.data(), configs.data(), static_cast<EGLint>(configs.size()), &count);
  // Finding no match is not an error to EGL, so the count has to be checked.
  Require(count > 0, "finding an OpenGL ES 3.0 pixel format");
  for (EGLint i = 0; i < count; ++i) {
    EGLint redBits = 0;
    eglGetConfigAttrib(display, configs.at(i), EGL_RED_SIZE, &redBits);
    if (redBits == 8) {
      return configs.at(i);
    }
  }
  return configs.front();
}

}  // namespace

struct OffscreenContext::Egl {
  EGLDisplay display = OpenDisplay();
  EGLSurface surface = EGL_NO_SURFACE;
  EGLContext context = EGL_NO_CONTEXT;

  ~Egl() {
    // A current context is not really destroyed until it is let go, so that comes first. If
    // another context is current by now, it is left alone.
    if (eglGetCurrentContext() == context) {
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
  }
};

OffscreenContext::OffscreenContext(int width, int height) : egl_(std::make_unique<Egl>()) {
  // The choice of API holds for this thread and decides what `eglCreateContext` makes, so it must
  // come before that call.
  eglBindAPI(EGL_OPENGL_ES_API);
  EGLConfig config = ChooseConfig(egl_->display);

  const std::array<EGLint, 5> size = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  egl_->surface = eglCreatePbufferSurface(egl_->display, config, size.data());
  Require(egl_->surface != EGL_NO_SURFACE, "creating the picture");

  constexpr std::array<EGLint, 3> kVersion = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, kVersion.data());
  Require(egl_->context != EGL_NO_CONTEXT, "creating the context");
  Require(eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context) == EGL_TRUE,
          "selecting the context");
}

// It is defined here because `unique_ptr` can only delete `Egl` where that type is complete.
OffscreenContext::~OffscreenContext() = default;

}  // namespace engine
