#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/core/vector.h"
#include "engine/input/button_state.h"

namespace engine {

enum class DeviceKind { Keyboard, Mouse, Gamepad, Touchscreen };

/// An entry of the device list, see `Input::devices`.
class InputDevice {
 public:
  /// `layout` names the model. A native device is real hardware; the others are fed by code.
  InputDevice(DeviceKind kind, std::string layout, bool native)
      : kind_(kind), layout_(std::move(layout)), native_(native) {}
  virtual ~InputDevice() = default;

  DeviceKind kind() const { return kind_; }
  const std::string& layout() const { return layout_; }
  bool native() const { return native_; }

 private:
  DeviceKind kind_;
  std::string layout_;
  bool native_;
};

/// In the order of the keys Mouse0 to Mouse4.
enum class MouseButton { Left, Right, Middle, Forward, Back };
inline constexpr int kMouseButtonCount = 5;

/// A real or virtual mouse. Every listed, enabled mouse moves the one pointer, turns the wheel and
/// presses the keys Mouse0 to Mouse4.
class MouseDevice : public InputDevice {
 public:
  explicit MouseDevice(std::string layout, bool native = false)
      : InputDevice(DeviceKind::Mouse, std::move(layout), native) {}

  /// A disabled mouse lets go of its buttons and takes no writes.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  /// Pixels from the bottom left.
  Vector2 position() const { return position_; }
  void SetPosition(Vector2 position);

  /// Motion and wheel notches of this frame. What is added counts from the next sample, for one frame.
  Vector2 delta() const { return delta_; }
  Vector2 scroll() const { return scroll_; }
  void AddDelta(Vector2 pixels);
  void AddScroll(Vector2 notches);

  bool IsPressed(MouseButton button) const { return buttons_.at(static_cast<int>(button)).held(); }
  void SetPressed(MouseButton button, bool pressed);

 private:
  friend class Input;

  void ReleaseButtons();
  void BeginFrame();
  /// Answers whether the position was written since the last sample.
  bool Sample();

  std::array<ButtonState, kMouseButtonCount> buttons_;
  Vector2 position_;
  Vector2 delta_;
  Vector2 scroll_;
  Vector2 addedDelta_;
  Vector2 addedScroll_;
  bool moved_ = false;
  bool enabled_ = true;
};

}  // namespace engine
