/*
 * Draws a picture in three steps: `BeginPicture` fits the targets to the screen, `DrawCamera` adds
 * one camera at a time to the scene target, and `FinishPicture` resolves that and lays the overlay
 * on top. `Present` and `ReadPicture` then use the finished picture. The steps share `State`,
 * where `sceneIsDrawn` tells whether a camera has drawn since the picture began. The targets exist
 * only from the first `BeginPicture` on, so the other steps must follow it.
 */
#include "engine/render/gl/device.h"

#include <algorithm>
#include <array>

#include "engine/render/camera.h"
#include "engine/render/gl/command_runner.h"
#include "engine/render/gl/engine_passes.h"
#include "engine/render/gl/frame_uniforms.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/overlay.h"
#include "engine/render/rendering.h"
#include "engine/render/shader_parser.h"

namespace engine::gl {
namespace {

constexpr const char* kEnginePassesName = "the engine's own shader";

void DrawOverlay(const Overlay& overlay, Painter& painter, ShaderPrograms& enginePasses) {
  const WorldMatrix inPlace = WorldMatrix::Of({});
  painter.SetStream(overlay.stream());
  for (const Overlay::Batch& batch : overlay.batches()) {
    Painter::ClipTo(batch.style.clip);
    painter.Draw({.range = batch.range, .look = {.texture = batch.style.texture, .depthTest = false}}, {&inPlace, 1},
                 enginePasses, engine_passes::kOverlay);
  }
  Painter::ClipTo(std::nullopt);
}

}  // namespace

// Members are built from top to bottom, so `painter` and `enginePasses` must stay above
// `scenePass`, which is built from them.
struct Device::State {
  Painter painter;
  ShaderPrograms enginePasses{ParseShader(engine_passes::kText, kEnginePassesName), kEnginePassesName};
  ScenePass scenePass{painter, enginePasses};
  std::optional<Target> scene;
  std::optional<Target> encodedCopy;  // only where the overlay cannot be blended into the scene's own encoded values
  bool sceneIsDrawn = false;
  int screenWidth = 1;  // the picture is shown stretched to this size, which it may be smaller than
  int screenHeight = 1;

  const Target& picture() const { return encodedCopy ? *encodedCopy : scene.value(); }
};

Device::Device() {
  if (glGetString(GL_VERSION) == nullptr) throw RenderError("there is no OpenGL ES context to draw with");
  state_ = std::make_unique<State>();
}

// Defined here because `unique_ptr` needs the complete `State` to delete it.
Device::~Device() = default;

void Device::Compile(const Shader& shader) { state_->painter.ProgramsOf(&shader).Check(); }

int Device::largestSide() const {
  GLint textureSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSide);
  GLint storageSide = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &storageSide);
  std::array<GLint, 2> viewport{};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport.data());
  return std::min({textureSide, storageSide, viewport[0], viewport[1]});
}

void Device::BeginPicture(int screenWidth, int screenHeight, int samples) {
  state_->sceneIsDrawn = false;
  state_->screenWidth = screenWidth;
  state_->screenHeight = screenHeight;
  // A screen larger than the device can draw gets a picture of the largest size that it can, shown stretched.
  const int width = std::min(screenWidth, largestSide());
  // Each side is held separately: with a limit of 4096, a screen of 5120 by 2880 gets a picture of
  // 4096 by 2880.
  const int height = std::min(screenHeight, largestSide());
  Target::Ensure(state_->scene, {width, height, GL_SRGB8_ALPHA8, samples, true});
  if (!state_->painter.canChooseEncoder()) Target::Ensure(state_->encodedCopy, {width, height, GL_RGBA8});
}

void Device::DrawCamera(const Camera& camera, const Lighting& lighting, const std::optional<ShadowView>& shadows,
                        DrawQueue& queue) {
  Painter& painter = state_->painter;
  const Target& scene = state_->scene.value();
  painter.SetStream(queue.stream());
  state_->scenePass.DrawShadows(queue, shadows);

  scene.Bind();
  painter.SetEncoder(Encoder::Device);
  // `exchange` hands back the old flag, so this is true for the first camera of a picture only.
  // That camera clears even with `Background::Keep`, as the target holds nothing of this picture
  // yet.
  const bool isFirst = !std::exchange(state_->sceneIsDrawn, true);
  // The sky fills every pixel that nothing else does.
  const bool covered = camera.background == Background::Sky || (camera.background == Background::Keep && !isFirst);
  if (!covered) painter.ClearColor(camera.backgroundColor.Linear().WithAlpha(1));
  painter.SetEncoder(Encoder::OpaqueShaders);
  painter.ClearDepthAndStencil();
  painter.SetFrame(FrameUniforms::ForCamera(camera, lighting, shadows));
  state_->scenePass.DrawView(queue, camera);
  painter.SetEncoder(Encoder::Device);

  // The queue is the runner's scratch from here on, which is why the lists run after `DrawView`
  // has drawn from it.
  CommandRunner runner(painter, camera, scene, queue);
  for (const auto& list : camera.commandLists()) runner.Run(*list);
}

void Device::FinishPicture(const Overlay& overlay) {
  Painter& painter = state_->painter;
  const Target& picture = state_->picture();
  // The passes below write values that are gamma-encoded already, and a second encoding would
  // brighten them.
  painter.SetEncoder(Encoder::Nobody);
  if (state_->sceneIsDrawn) state_->scene->Resolve();
  picture.BindResolved();
  // The overlay is laid out in the screen's pixels, which are spread over the whole picture.
  painter.SetFrame(FrameUniforms::ForScreen(state_->screenWidth, state_->screenHeight));
  // Without a camera the targets may still hold an earlier picture, so the overlay gets a black
  // ground.
  if (!state_->sceneIsDrawn) {
    painter.ClearColor(Color::Black());
  } else if (state_->encodedCopy) {
    painter.Cover({}, &*state_->scene, state_->enginePasses, engine_passes::kEncode);
  }
  DrawOverlay(overlay, painter, state_->enginePasses);
  painter.EndFrame();
}

void Device::Present() const { state_->picture().CopyToScreen(state_->screenWidth, state_->screenHeight); }

Bitmap Device::ReadPicture() const {
  const Target& picture = state_->picture();
  Bitmap bitmap(picture.layout().width, picture.layout().height);
  picture.BindResolved();
  glReadPixels(0, 0, bitmap.width(), bitmap.height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels().data());
  // OpenGL's rows start at the bottom.
  for (int y = 0; y < bitmap.height() / 2; ++y) {
    // Swaps row y with its mirror, up to half the height: of 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    std::swap_ranges(&bitmap.at(0, y), &bitmap.at(0, y + 1), &bitmap.at(0, bitmap.height() - 1 - y));
  }
  return bitmap;
}

}  // namespace engine::gl
