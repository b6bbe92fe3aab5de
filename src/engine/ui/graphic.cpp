/*
 * Computes a graphic's opacity from the game clock whenever it is asked for, so a fade needs no
 * update per frame.
 */
#include "engine/ui/graphic.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Handle<Canvas> Graphic::canvas() const { return object().GetComponentAbove<Canvas>(); }

float Graphic::opacity() const {
  if (fadeSeconds_ <= 0) return fadeTo_;
  return Lerp(fadeFrom_, fadeTo_, static_cast<float>(Time::clock().time - fadeStart_) / fadeSeconds_);
}

void Graphic::FadeTo(float target, float seconds) {
  // Must come first, since opacity() reads the fields that are overwritten next.
  fadeFrom_ = opacity();
  fadeTo_ = Clamp01(target);
  fadeSeconds_ = seconds;
  fadeStart_ = Time::clock().time;
}

}  // namespace engine
