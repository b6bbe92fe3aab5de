#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/core/event.h"
#include "engine/render/gui_pass.h"

namespace engine {

class Camera;
class DrawQueue;
class Overlay;
class Renderer;
class Shader;
namespace gl {
class Device;
}

/// The graphics device cannot do what drawing needs.
struct RenderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// `OnRequest` draws only for Capture, which keeps a run without a window fast.
enum class DrawMode { EveryFrame, OnRequest };

struct RenderQuality {
  int antiAliasing = 4;      // samples a pixel; held to what the device can do
  int shadowMapSize = 2048;  // pixels along a side; 0 is no shadows
};

/// The world service that turns cameras, renderers, the interface and the GUI pass into a picture of the screen's size.
/// Until a device is opened nothing is drawn, and all else happens just the same.
class Rendering {
 public:
  Rendering();
  ~Rendering();

  /// Raised in every frame round each live camera's drawing.
  Event<Camera&> onBeforeCamera;
  Event<Camera&> onAfterCamera;
  RenderQuality quality;

  /// Draws from now on with the OpenGL ES 3.0 context that is current, which must outlive the world.
  void OpenDevice(DrawMode mode = DrawMode::EveryFrame);
  bool hasDevice() const { return device_ != nullptr; }
  /// Compiles the shader's passes now rather than at its first draw. Throws DataError, naming the file and the pass,
  /// for code that does not compile. Does nothing without a device.
  void Compile(const Shader& shader);
  /// Copies the latest picture to the context's own framebuffer; call it before swapping buffers.
  void Present();
  /// The picture of the latest frame, drawn now if it was not yet. Call it between frames. Throws RenderError.
  Bitmap Capture();

  /// Has `draw` called from now on whenever a camera really draws, to add things that belong to no renderer.
  void DrawInWorld(std::function<void(const Camera&, DrawQueue&)> draw);
  /// The same for flat drawing, once a picture: over all cameras and under the GUI pass.
  void DrawOnScreen(std::function<void(Overlay&)> draw);

  /// The live ones, in creation order.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const GuiPass& gui() const { return gui_; }

 private:
  friend class Camera;
  friend class Renderer;

  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);

  bool drawsEveryFrame() const { return device_ != nullptr && mode_ == DrawMode::EveryFrame; }
  void RunCameras(bool draw);
  void DrawCamera(const Camera& camera);
  void RunGuiPass();
  void FinishPicture();

  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<std::function<void(const Camera&, DrawQueue&)>> worldDrawers_;
  std::vector<std::function<void(Overlay&)>> screenDrawers_;
  GuiPass gui_;
  DrawMode mode_ = DrawMode::EveryFrame;
  bool hasPicture_ = false;
  std::unique_ptr<DrawQueue> queue_;
  std::unique_ptr<Overlay> overlay_;
  std::unique_ptr<gl::Device> device_;
};

}  // namespace engine
