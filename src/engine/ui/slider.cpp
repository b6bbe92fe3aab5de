/*
 * Draws a value as a shaded bar over an optional track. The setters clamp the value on creation
 * and on settings changes, and Draw only reads it.
 */
#include "engine/ui/slider.h"

#include "engine/scene/component_type.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

constexpr Color kBarUnderside(0.8F, 0.8F, 0.8F);

}  // namespace

REGISTER_COMPONENT(Slider);

// A NaN becomes minValue, since clamping by comparison could let it through.
void Slider::SetValue(float newValue) { value = std::isnan(newValue) ? minValue : Clamp(newValue, minValue, maxValue); }

void Slider::SetMaxValue(float newMax) {
  maxValue = newMax;
  SetValue(value);
}

void Slider::Draw(Painter& painter) {
  if (trackColor.a > 0) {
    AddRoundedBox(painter.shape(), painter.rect(), cornerRadius, trackColor, painter.pixel());
    painter.Paint();
  }
  const Rect bar = Inset(painter.rect(), padding);
  AddRoundedBox(painter.shape(), bar, cornerRadius - padding, color, painter.pixel());
  Shade(painter.shape(), bar, kBarUnderside, Color::White());
  // The cut comes after the shading, so the gradient and corners belong to the full bar: 50 in
  // 0..200 leaves a quarter of it.
  CutDownTo(painter.shape(), {bar, fill, fraction(), fillReversed});
  painter.Paint();
}

}  // namespace engine
