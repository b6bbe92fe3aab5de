/*
 * Keeps timed lines and turns them into quads for each camera that draws. The constructor
 * registers both the drawing callback and an Input phase task that drops expired lines. Both
 * capture this, so the service must stay at its address while they can run.
 */
#include "engine/render/debug_lines.h"

#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kWidth = 2;  // pixels

}  // namespace

DebugLines::DebugLines() {
  World::Service<Rendering>().DrawInWorld([this](const Camera& camera, DrawQueue& queue) { Submit(camera, queue); });
  World::Current().Schedule(FramePhase::Input, [this] {
    // A line of 0 seconds ends at the very time it was added, so the next sweep removes it, even
    // if game time has stood still.
    std::erase_if(lines_, [](const Line& line) { return line.endTime <= Time::clock().time; });
  });
}

void DebugLines::Draw(Vector3 from, Vector3 to, Color color, float seconds) {
  World::Service<DebugLines>().lines_.push_back({from, to, color, Time::clock().time + seconds});
}

// Each line is a ribbon that faces the camera: OpenGL ES promises no line wider than one pixel.
void DebugLines::Submit(const Camera& camera, DrawQueue& queue) const {
  const Vector3 eye = camera.object().position();
  // A pixel at 1 m covers 2 * halfSize.y / height, and half of kWidth pixels cancels the 2. With
  // halfSize.y 1 and height 1000 this is 0.002 m.
  const float halfWidthAtOneMetre = kWidth * camera.lens().halfSize.y / static_cast<float>(camera.pixelHeight());
  for (const Line& line : lines_) {
    const Vector3 across = Cross(line.to - line.from, line.from - eye).Normalized() * halfWidthAtOneMetre;
    const auto corner = [&](Vector3 end, float side) {
      // Scaling by the end's depth keeps the width constant on screen: 0.002 m at 1 m becomes 0.02
      // m at 10 m.
      return FlatVertex{end + across * (side * Dot(end - eye, camera.object().forward())), {}, line.color};
    };
    queue.SetOrigin({(line.from + line.to) / 2});
    queue.AddQuads(std::array{corner(line.from, -1), corner(line.from, 1), corner(line.to, 1), corner(line.to, -1)},
                   {.fog = false});
  }
}

}  // namespace engine
