/*
 * Shapes gather in the graphic's own units, then are moved to the surface, tinted and handed to
 * the target, all by the placement that Begin stored, so Begin comes first for each graphic.
 */
#include "engine/ui/painter.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kRimWidth = 2;

}  // namespace

void Painter::Begin(const PlacedRect& placement, Color tint) {
  placement_ = placement;
  tint_ = tint;
  const float scale = std::max(placement.right.Length(), placement.up.Length());
  // The longer axis decides: on the screen at scale 2 a pixel is 0.5 units. The floor keeps a
  // graphic scaled to nothing from dividing by zero.
  pixel_ = 1 / std::max(scale * pixelsPerSurfaceUnit_, kTinyLength);
  onPixelGrid_ = onScreen_ && placement.right.x > 0 && placement.right.y == 0 && placement.up.x == 0 &&
                 placement.right.x == placement.up.y;
  shape_.clear();
}

Rect Painter::rect() const {
  const Vector2 min = Snap({});
  const Vector2 max = Snap(size());
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 Painter::Snap(Vector2 point) const {
  if (!onPixelGrid_) return point;
  const Vector2 pixels = placement_.ToSurface(point);
  return placement_.FromSurface({std::round(pixels.x), std::round(pixels.y)});
}

void Painter::Paint(const Texture* texture) {
  // Positions are overwritten in place, so the shape has to be emptied below, or a later Paint
  // would place it twice.
  for (ShapeVertex& vertex : shape_) {
    vertex.position = placement_.ToSurface(vertex.position);
    const Color tinted = vertex.color * tint_;
    vertex.color = {Clamp01(tinted.r), Clamp01(tinted.g), Clamp01(tinted.b), Clamp01(tinted.a)};
  }
  if (!shape_.empty()) target_(shape_, texture);
  shape_.clear();
}

void Painter::PaintDisc(Vector2 center, float radius, Color fill, Color rim) {
  const Rect area = SquareAround(center, radius);
  AddRoundedBox(shape_, area, radius, fill, pixel_);
  AddBorder(shape_, area, radius, kRimWidth, rim, pixel_);
  Paint();
}

}  // namespace engine
