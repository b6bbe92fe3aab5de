/*
 * Runs the cameras and the GUI pass in each frame, and draws them when a device is open and the
 * mode asks for it. For each camera the renderers fill a shared queue, which the device then
 * draws. The overlay, with the GUI on top, finishes the picture after all cameras. A flag tells
 * whether the device holds a finished picture, and both presenting and capturing depend on it.
 */
#include "engine/render/rendering.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gl/device.h"
#include "engine/render/lighting.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

void SubmitRenderers(const std::vector<Renderer*>& renderers, const Camera& camera,
                     const std::optional<ShadowView>& shadows, DrawQueue& queue) {
  const Frustum view = camera.frustum();
  const Frustum casters = shadows ? shadows->frustum() : Frustum();
  for (const Renderer* renderer : renderers) {
    if (!camera.layers.Contains(renderer->object().layer())) continue;
    Guarded(*renderer, [&] {
      const Bounds bounds = renderer->bounds();
      const bool inView = view.Intersects(bounds);
      // Something outside the view is still submitted when its shadow may fall into it; the queue
      // is told which of the two reasons holds.
      const bool castsShadow = shadows && renderer->CastsShadows() && casters.Intersects(bounds);
      if (!inView && !castsShadow) return;
      queue.SetOrigin({bounds.center, inView, castsShadow, bounds.extents.Length()});
      renderer->Submit(camera, queue);
    });
  }
}

}  // namespace

Rendering::Rendering() : queue_(std::make_unique<DrawQueue>()), overlay_(std::make_unique<Overlay>()) {
  World::Current().Schedule(FramePhase::Cameras, [this] { RunCameras(drawsEveryFrame()); });
  // The picture is finished here and not after the cameras, because it needs what the listeners
  // add in this pass.
  World::Current().Schedule(FramePhase::Gui, [this] {
    RunGuiPass();
    if (drawsEveryFrame()) FinishPicture();
  });
}

Rendering::~Rendering() = default;

void Rendering::OpenDevice(DrawMode mode) {
  // The device is made once; a later call changes only the mode.
  if (device_ == nullptr) device_ = std::make_unique<gl::Device>();
  mode_ = mode;
}

void Rendering::Compile(const Shader& shader) {
  if (device_ != nullptr) device_->Compile(shader);
}

void Rendering::Present() {
  // The flag is set only after drawing, so it also implies that there is a device.
  if (hasPicture_) device_->Present();
}

Bitmap Rendering::Capture() {
  if (device_ == nullptr) throw RenderError("there is no graphics device to take a picture from");
  // With drawing on request, the frame has run its cameras without a picture, so they run again
  // here and their listeners hear the events a second time. The GUI is not asked again: its latest
  // pass is reused.
  if (!hasPicture_) {
    RunCameras(true);
    FinishPicture();
  }
  return device_->ReadPicture();
}

void Rendering::DrawInWorld(std::function<void(const Camera&, DrawQueue&)> draw) {
  worldDrawers_.push_back(std::move(draw));
}

void Rendering::DrawOnScreen(std::function<void(Overlay&)> draw) { screenDrawers_.push_back(std::move(draw)); }

void Rendering::Add(Camera& camera) {
  const auto older = [](const Camera* a, const Camera* b) { return a->instanceId() < b->instanceId(); };
  // Sorted by id and not appended, so a camera that is switched off and on again returns to its
  // old place.
  cameras_.insert(std::upper_bound(cameras_.begin(), cameras_.end(), &camera, older), &camera);
}

void Rendering::Remove(Camera& camera) { std::erase(cameras_, &camera); }

void Rendering::Add(Renderer& renderer) {
  renderer.slot_ = renderers_.size();
  renderers_.push_back(&renderer);
}

// Moves the last renderer into the gap, which keeps removal quick but does not keep the order. The
// renderer must be in the list, or its slot would point at another's place.
void Rendering::Remove(Renderer& renderer) {
  renderers_.back()->slot_ = renderer.slot_;
  renderers_[renderer.slot_] = renderers_.back();
  renderers_.pop_back();
}

void Rendering::RunCameras(bool draw) {
  // Stays false through a frame that does not draw, so that Capture cannot return an older
  // picture.
  hasPicture_ = false;
  if (draw)
    device_->BeginPicture(World::Service<Screen>().width(), World::Service<Screen>().height(), quality.antiAliasing);

  // A copy, since listeners may switch cameras on and off. A destroyed camera's memory lasts out the frame.
  std::vector<Camera*> cameras = cameras_;
  // Equal orders keep creation order: cameras made with orders 1, 0 and 1 run as second, first,
  // third.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->order < b->order; });
  for (Camera* camera : cameras) {
    if (!camera->live()) continue;
    onBeforeCamera.Raise(*camera);
    // Checked again, since a listener to the event just raised may have switched the camera off.
    // The closing event is raised even so, to keep the pair whole.
    if (draw && camera->live()) Guarded(*camera, [&] { DrawCamera(*camera); });
    onAfterCamera.Raise(*camera);
  }
}

void Rendering::DrawCamera(const Camera& camera) {
  const Lighting lighting = Lighting::OfScene();
  // Held to what the device can take: 2048 on a device that allows 1024 gives 1024, while 0 stays
  // 0.
  const int mapSize = std::min(quality.shadowMapSize, device_->largestSide());
  const std::optional<ShadowView> shadows = ShadowView::For(camera, lighting, mapSize);
  queue_->Clear();
  SubmitRenderers(renderers_, camera, shadows, *queue_);
  for (std::size_t i = 0; i < worldDrawers_.size(); ++i) {
    // Set before each drawer, so that none inherits the origin of the last renderer or of the
    // drawer before it.
    queue_->SetOrigin({camera.object().position()});
    worldDrawers_[i](camera, *queue_);
  }
  device_->DrawCamera(camera, lighting, shadows, *queue_);
}

void Rendering::RunGuiPass() {
  gui_.Clear();
  Scene::Notify<GuiListener>([this](GuiListener& listener) { listener.OnGuiPass(gui_); });
}

void Rendering::FinishPicture() {
  overlay_->Clear();
  for (std::size_t i = 0; i < screenDrawers_.size(); ++i) screenDrawers_[i](*overlay_);
  gui_.AddTo(*overlay_, static_cast<float>(World::Service<Screen>().height()));
  device_->FinishPicture(*overlay_);
  hasPicture_ = true;
}

}  // namespace engine
