#pragma once

#include <string>

#include "engine/ui/anchored_rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

/// UTF-8 text in the object's rectangle. It may run over that, and by default lets the pointer through.
/// On a world canvas it floats in the scene.
class Text final : public Graphic {
 public:
  SETTINGS_OF(Text, Graphic);
  SETTING(std::string, text);
  SETTING(float, fontSize, 24);  // canvas units to the em
  SETTING(bool, bold);
  SETTING(RectAnchor, align, RectAnchor::Center);
  SETTING(bool, wrap, true);
  SETTING(float, lineSpacing, 1.25F);  // in font sizes
  SETTING(float, letterSpacing);       // canvas units added between letters
  SETTING(float, outlineWidth);
  SETTING(Color, outlineColor, 0, 0, 0, 1);
  SETTING(Vector2, shadowOffset);  // zero casts no shadow
  SETTING(Color, shadowColor, 0, 0, 0, 0.6F);

  Text() { takesPointer = false; }

  /// Its lines in a rectangle of this width.
  const TextLayout& LayOutIn(float width);

  void Draw(Painter& painter) override;

 private:
  void DrawLetters(Painter& painter, Vector2 offset, float outline, Color letterColor) const;

  TextLayout layout_;
  std::string laidOutText_;
  TextStyle laidOutStyle_;
};

}  // namespace engine
