/*
 * Draws panels and pictures as up to three layers, shadow, body and border, each built in the
 * painter's shape, cut to the filled part and painted before the next is begun. RawImage takes a
 * shorter path with one box and no cut.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/assets/texture.h"
#include "engine/scene/component_type.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

constexpr float kShadowDrop = 0.3F;  // of the shadow's size

Vector2 SizeOf(const Texture& texture) {
  return {static_cast<float>(texture.width()), static_cast<float>(texture.height())};
}

}  // namespace

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(RawImage);

void Image::Draw(Painter& painter) {
  const FilledPart shown{AreaIn(painter), fill, fillAmount, fillReversed};
  const auto paint = [&](const Texture* texture) {
    // Each layer is cut by the same area, even the shadow that reaches beyond it, so all of them
    // end along one line.
    CutDownTo(painter.shape(), shown);
    painter.Paint(texture);
  };
  if (shadowSize > 0) {
    Rect below = shown.area;
    // A shadow of size 10 lies 3 units lower than the panel.
    below.y -= shadowSize * kShadowDrop;
    AddRoundedBox(painter.shape(), below, std::max(cornerRadius, shadowSize), shadowColor, 2 * shadowSize);
    paint(nullptr);
  }
  // A bottom colour calls for the body even when the top colour is fully transparent.
  if (color.a > 0 || bottomColor) {
    AddBody(painter, shown.area);
    paint(picture.Get());
  }
  AddBorder(painter.shape(), shown.area, cornerRadius, borderWidth, borderColor, painter.pixel());
  paint(nullptr);
}

Rect Image::AreaIn(const Painter& painter) const {
  const Rect whole = painter.rect();
  if (!keepAspect || !picture) return whole;
  const Vector2 pixels = SizeOf(*picture);
  if (pixels.x <= 0 || pixels.y <= 0) return whole;  // an empty picture has no shape to keep
  // The smaller ratio lets both sides fit: a 200 by 100 picture in a 300 by 300 rectangle is
  // scaled by 1.5 to 300 by 150 and centred.
  const Vector2 fitted = pixels * std::min(whole.width / pixels.x, whole.height / pixels.y);
  const Vector2 corner = whole.center() - fitted / 2;
  return {corner.x, corner.y, fitted.x, fitted.y};
}

void Image::AddBody(Painter& painter, Rect area) const {
  FlatShape& shape = painter.shape();
  if (picture && slice > 0) {
    AddSlicedPicture(shape, area, SizeOf(*picture), slice, Color::White());
  } else {
    AddRoundedBox(shape, area, cornerRadius, Color::White(), painter.pixel());
    MapPicture(shape, area);
  }
  // Without a bottom colour both ends are the same, which gives an even colour.
  Shade(shape, area, bottomColor.value_or(color), color);
}

void RawImage::Draw(Painter& painter) {
  if (color.a <= 0) return;
  AddRoundedBox(painter.shape(), painter.rect(), cornerRadius, color, painter.pixel());
  MapPicture(painter.shape(), painter.rect());
  painter.Paint(texture.Get());
}

}  // namespace engine
