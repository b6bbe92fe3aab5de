#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/shapes.h"

namespace engine {

/// A bar that shows a value in `color` on a track. It draws itself and needs no children.
class Slider final : public Graphic {
 public:
  SETTINGS_OF(Slider, Graphic);
  SETTING(float, minValue);
  SETTING(float, maxValue, 1);
  SETTING(float, value);  // code writes these three through the setters, which keep it in the range
  SETTING(Color, trackColor, 0, 0, 0, 0.75F);
  SETTING(float, cornerRadius, 4);
  SETTING(float, padding);  // between the edge of the track and the bar
  SETTING(FillMode, fill, FillMode::Horizontal);
  SETTING(bool, fillReversed);

  void SetValue(float newValue);
  void SetMaxValue(float newMax);
  /// The value as 0..1; 0 for an empty range.
  float fraction() const { return InverseLerp(minValue, maxValue, value); }

  void Draw(Painter& painter) override;
  void OnCreate() override { SetValue(value); }
  void OnSettingsChanged() override { SetValue(value); }
};

}  // namespace engine
