#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class Painter;

/// Anything that is drawn in its object's rectangle on a canvas. Disabling the component hides it.
class Graphic : public Component {
 public:
  SETTINGS_OF(Graphic);
  SETTING(Color, color, 1, 1, 1, 1);
  SETTING(bool, takesPointer, true);  // all over its rectangle, even where it is transparent

  Handle<Canvas> canvas() const;

  /// A factor on its alpha that leaves `color` alone; 1 until it is set or faded.
  float opacity() const;
  void SetOpacity(float opacity) { FadeTo(opacity, 0); }
  /// Moves the opacity evenly from its present value, in seconds of game time.
  void FadeTo(float opacity, float seconds);

  virtual void Draw(Painter& painter) = 0;

 private:
  float fadeFrom_ = 1;
  float fadeTo_ = 1;
  float fadeSeconds_ = 0;
  double fadeStart_ = 0;
};

}  // namespace engine
