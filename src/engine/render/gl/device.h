#pragma once

#include <memory>
#include <optional>

#include "engine/assets/bitmap.h"
#include "engine/render/shadow_view.h"

namespace engine {
class DrawQueue;
class Overlay;
class Shader;
}  // namespace engine

namespace engine::gl {

/// Draws pictures with the current OpenGL ES context. The cameras draw into a multisampled target that blends in linear
/// light and holds gamma-encoded values. That is resolved into the picture, and the overlay is laid over it.
class Device {
 public:
  /// Throws RenderError when no context is current.
  Device();
  ~Device();

  /// Of a texture or target, in pixels.
  int largestSide() const;

  /// The picture is held to largestSide() on each side, and shown stretched to the screen.
  void BeginPicture(int screenWidth, int screenHeight, int samples);
  /// Uses the queue up.
  void DrawCamera(const Camera& camera, const Lighting& lighting, const std::optional<ShadowView>& shadows,
                  DrawQueue& queue);
  void FinishPicture(const Overlay& overlay);

  /// Throws DataError for a pass that does not compile.
  void Compile(const Shader& shader);

  void Present() const;
  Bitmap ReadPicture() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::gl
