/*
 * Turns laid-out canvases into triangles for the renderer. The constructor registers two
 * callbacks: screen canvases go to an overlay, and world canvases that pass a layer and frustum
 * test go to a draw queue. Both routes give a Painter a target that converts shapes through
 * ToVertices, then share DrawGraphics, which walks the placed objects parents first and lets each
 * graphic draw itself. The member buffers are shared by both routes and refilled on the way, so
 * one canvas has to be finished before the next begins.
 */
#include "engine/ui/canvas_drawing.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/overlay.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/menu.h"

namespace engine {
namespace {

constexpr float kHighlightGap = 2;  // canvas units
constexpr float kHighlightWidth = 3;

/// Takes a world canvas's units into the world, turned so that it reads from left to right for the viewer.
Transform SurfaceInWorld(const Canvas& canvas, const SceneObject& viewer) {
  Transform surface = canvas.object().worldTransform();
  // With 100 units per metre and a world scale of 2, one canvas unit spans 0.02 m. The sign of the
  // scale is dropped so that mirroring is decided below alone.
  surface.scale = Abs(surface.scale) / canvas.unitsPerMetre;
  if (canvas.faceCamera) {
    // Taking over the viewer's rotation keeps the canvas parallel to the view, wherever it stands
    // in the picture.
    surface.rotation = viewer.rotation();
  } else if (Dot(canvas.object().forward(), surface.position - viewer.position()) < 0) {
    // The product is negative when the viewer stands on the side that forward points to. From
    // there x would run from right to left, so it is flipped.
    surface.scale.x = -surface.scale.x;
  }
  return surface;
}

}  // namespace

CanvasDrawing::CanvasDrawing() {
  Rendering& rendering = World::Service<Rendering>();
  rendering.DrawOnScreen([this](Overlay& overlay) { DrawScreenCanvases(overlay); });
  rendering.DrawInWorld([this](const Camera& camera, DrawQueue& queue) {
    const Frustum view = camera.frustum();
    for (const Canvas* canvas : World::Service<Canvases>().InWorld()) {
      const SceneObject& object = canvas->object();
      // Twice its reach, because texts may run over the edge.
      const float reach = canvas->size.Length() / canvas->unitsPerMetre * object.worldScale().Length();
      if (camera.layers.Contains(object.layer()) && view.Intersects({object.position(), Vector3::One() * reach})) {
        DrawWorldCanvas(*canvas, camera, queue);
      }
    }
  });
}

void CanvasDrawing::DrawScreenCanvases(Overlay& overlay) {
  const Painter::Target target = [&](const FlatShape& shape, const Texture* texture) {
    const auto indices = ToVertices(shape, {});
    overlay.AddTriangles(vertices_, indices, {.texture = texture});
  };
  Painter painter(target, shape_, 1, true);
  for (const Canvas* canvas : World::Service<Canvases>().OnScreen()) DrawGraphics(*canvas, painter);
}

void CanvasDrawing::DrawWorldCanvas(const Canvas& canvas, const Camera& camera, DrawQueue& queue) {
  const Transform surface = SurfaceInWorld(canvas, camera.object());
  const Camera::Lens lens = camera.lens();
  // Held to the near plane, or a canvas whose origin is level with the camera or behind it would
  // divide by zero or give a negative scale below.
  const float depth = std::max(camera.ToViewportPoint(surface.position).z, lens.near);
  // For a picture 1080 pixels high, a half height of 0.5 and a depth of 2, this is 1080 / (2 * 0.5
  // * 2) = 540.
  const float pixelsPerMetre = camera.pixelHeight() / (2 * lens.halfSize.y * depth);
  const Painter::Target target = [&](const FlatShape& shape, const Texture* texture) {
    const auto indices = ToVertices(shape, surface);
    queue.AddTriangles(vertices_, indices, {.texture = texture, .depthTest = !canvas.alwaysOnTop, .fog = false});
  };
  // The scale is taken from y because SurfaceInWorld may have made x negative.
  Painter painter(target, shape_, pixelsPerMetre * surface.scale.y, false);
  queue.SetOrigin({surface.position});
  DrawGraphics(canvas, painter);
}

void CanvasDrawing::DrawGraphics(const Canvas& canvas, Painter& painter) {
  LayOut(canvas, placed_);
  tints_.clear();
  for (const PlacedObject& entry : placed_) {
    // A parent stands before its children in the list, so its tint is already known. Each entry
    // adds exactly one tint, with or without a graphic, which keeps both lists on the same index.
    const Color inherited = entry.parent >= 0 ? tints_[entry.parent] : Color::White().WithAlpha(canvas.opacity);
    const Handle<Button> button = entry.object->GetComponent<Button>();
    const Color tint = tints_.emplace_back(button ? inherited * button->tint() : inherited);
    for (const auto& component : entry.object->components()) {
      Graphic* graphic = component.As<Graphic>();
      if (graphic == nullptr || !graphic->live() || graphic->opacity() <= 0) continue;
      // The graphic's own opacity goes into this call and not into tints_, so fading a panel
      // leaves the objects below it as they are. A button's tint does reach them.
      painter.Begin(entry.placement, tint.WithAlpha(tint.a * graphic->opacity()));
      Guarded(*graphic, [&] { graphic->Draw(painter); });
    }
    // Takes the inherited tint, so the button's own tint does not colour the ring. The button's
    // children come later in the list and are drawn over it.
    if (button && button == World::Service<MenuNavigation>().highlighted()) DrawHighlight(entry, painter, inherited);
  }
}

void CanvasDrawing::DrawHighlight(const PlacedObject& entry, Painter& painter, Color tint) const {
  const Handle<Menu> menu = World::Service<MenuNavigation>().menu();
  if (!menu) return;
  const Handle<Image> panel = entry.object->GetComponent<Image>();
  const float reach = kHighlightGap + kHighlightWidth;
  painter.Begin(entry.placement, tint);
  // The rectangle grows by 5 units on each side, 2 of gap and 3 of border. The radius grows by the
  // same 5, so a corner of 8 becomes 13 and the ring keeps its distance round the bend.
  AddBorder(painter.shape(), Inset(painter.rect(), -reach), (panel ? panel->cornerRadius : 0) + reach, kHighlightWidth,
            menu->highlightColor, painter.pixel());
  painter.Paint();
}

std::span<const std::uint32_t> CanvasDrawing::ToVertices(const FlatShape& shape, const Transform& surface) {
  const Vector3 right = surface.rotation * Vector3(surface.scale.x, 0, 0);
  const Vector3 up = surface.rotation * Vector3(0, surface.scale.y, 0);
  vertices_.clear();
  for (const ShapeVertex& vertex : shape) {
    vertices_.push_back(
        {surface.position + right * vertex.position.x + up * vertex.position.y, vertex.uv, vertex.color});
  }
  while (indices_.size() < shape.size()) indices_.push_back(static_cast<std::uint32_t>(indices_.size()));
  // indices_ does not shrink, and each place holds its own number, so after a shape of 300
  // vertices one of 60 takes the first 60. The span points into the member and may dangle once a
  // later call makes it grow.
  return std::span(indices_).first(shape.size());
}

}  // namespace engine
