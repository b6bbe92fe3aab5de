/*
 * Collects what is written to a mouse between samples and hands it over as the motion, scroll and
 * buttons of a frame. Input calls BeginFrame once a frame and Sample once or twice after it.
 */
#include "engine/input/input_device.h"

namespace engine {

void MouseDevice::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) {
    ReleaseButtons();
  }
}

// Adds nothing to delta(), which grows only through AddDelta.
void MouseDevice::SetPosition(Vector2 position) {
  if (enabled_) {
    position_ = position;
    moved_ = true;
  }
}

void MouseDevice::AddDelta(Vector2 pixels) {
  if (enabled_) {
    addedDelta_ += pixels;
  }
}

void MouseDevice::AddScroll(Vector2 notches) {
  if (enabled_) {
    addedScroll_ += notches;
  }
}

void MouseDevice::SetPressed(MouseButton button, bool pressed) {
  buttons_.at(static_cast<int>(button)).Feed(pressed && enabled_);
}

void MouseDevice::ReleaseButtons() { buttons_ = {}; }

void MouseDevice::BeginFrame() {
  delta_ = {};
  scroll_ = {};
  for (ButtonState& button : buttons_) {
    button.BeginFrame();
  }
}

bool MouseDevice::Sample() {
  // Added, not assigned, for the second sample of a frame: 3 pixels, then 2 more, make a delta of
  // 5.
  delta_ += std::exchange(addedDelta_, {});
  scroll_ += std::exchange(addedScroll_, {});
  for (ButtonState& button : buttons_) {
    button.Sample();
  }
  return std::exchange(moved_, false);
}

}  // namespace engine
