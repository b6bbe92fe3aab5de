#pragma once

#include <cmath>
#include <optional>

#include "engine/ui/graphic.h"
#include "engine/ui/shapes.h"

namespace engine {

class Texture;

/// A panel or a picture, of which a part may be shown.
class Image final : public Graphic {
 public:
  SETTINGS_OF(Image, Graphic);
  SETTING(Handle<Texture>, picture);           // none gives a plain colour
  SETTING(bool, keepAspect);                   // fits the picture inside the rectangle
  SETTING(float, slice);                       // pixels at each edge of the picture that do not stretch
  SETTING(std::optional<Color>, bottomColor);  // a gradient from `color` at the top
  SETTING(float, cornerRadius);                // half the size or more gives a disc; not with `slice`
  SETTING(float, borderWidth);
  SETTING(Color, borderColor, 1, 1, 1, 1);
  SETTING(float, shadowSize);
  SETTING(Color, shadowColor, 0, 0, 0, 0.45F);
  SETTING(FillMode, fill, FillMode::Horizontal);
  SETTING(float, fillAmount, 1);  // 0..1
  SETTING(bool, fillReversed);    // from the right, from the top, or anticlockwise

  /// Holds it to 0..1; an amount that is no number shows nothing.
  void SetFillAmount(float amount) { fillAmount = std::isnan(amount) ? 0 : Clamp01(amount); }

  void Draw(Painter& painter) override;

 private:
  Rect AreaIn(const Painter& painter) const;
  void AddBody(Painter& painter, Rect area) const;
};

/// A texture stretched over the rectangle; a plain colour without one.
class RawImage final : public Graphic {
 public:
  SETTINGS_OF(RawImage, Graphic);
  SETTING(Handle<Texture>, texture);
  SETTING(float, cornerRadius);

  void Draw(Painter& painter) override;
};

}  // namespace engine
