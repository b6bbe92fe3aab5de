/*
 * Maps a canvas to its surface and keeps the list of enabled canvases, from which the Canvases
 * service selects those on the screen or in the world.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/pointers.h"

namespace engine {

REGISTER_COMPONENT(Canvas);

PlacedRect Canvas::placement() const {
  if (space == CanvasSpace::World) return {size, -size / 2};
  const Vector2 pixels = pixelRect().size();
  // The smaller ratio keeps all of `size` visible: 1280 by 720 in a window of 1920 by 1200 gives
  // min(1.5, 1.67) = 1.5, and so a canvas of 1280 by 800.
  const float scale = scaleWithScreen ? std::min(pixels.x / size.x, pixels.y / size.y) : 1;
  return {pixels / scale, {}, {scale, 0}, {0, scale}};
}

Rect Canvas::pixelRect() const {
  const Vector2 pixels = World::Service<Screen>().size();
  return {0, 0, pixels.x, pixels.y};
}

void Canvas::OnEnable() {
  World::Service<Canvases>().live_.push_back(this);
  // The first canvas starts the pointer events and the drawing.
  World::Service<Pointers>();
  World::Service<CanvasDrawing>();
}

void Canvas::OnDisable() { std::erase(World::Service<Canvases>().live_, this); }

void Canvas::CheckSettings(const DataNode& node) const {
  // placement() divides by both parts of size, so neither may be 0.
  if (size.x <= 0 || size.y <= 0 || unitsPerMetre <= 0) node.Fail("size and unitsPerMetre must be above 0");
}

// Refills one vector on each call, so a reference from an earlier call shows the new content.
// Instance ids rise with each new object, which puts the newer of equal orders on top.
const std::vector<Canvas*>& Canvases::OnScreen() {
  Select(CanvasSpace::Screen, onScreen_);
  std::ranges::sort(onScreen_, {}, [](const Canvas* canvas) { return std::pair(canvas->order, canvas->instanceId()); });
  return onScreen_;
}

const std::vector<Canvas*>& Canvases::InWorld() {
  Select(CanvasSpace::World, inWorld_);
  return inWorld_;
}

void Canvases::Select(CanvasSpace space, std::vector<Canvas*>& selected) const {
  selected.clear();
  for (Canvas* canvas : live_) {
    if (canvas->space == space) selected.push_back(canvas);
  }
}

}  // namespace engine
