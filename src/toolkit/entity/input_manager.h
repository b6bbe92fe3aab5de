#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// The one place where the toolkit asks about input. Down and Up hold for the frame in which the change happened.
class Tarq_InputManager {
 public:
  /// In pixels from the bottom left of the screen.
  Vector3 GetMousePosition() const;
  /// For input sources with a pointer of their own to put back; the engine's has none.
  void ResetMousePosition() const {}

  float GetXAxis(std::string_view axis) const;
  float GetYAxis(std::string_view axis) const;

  bool IsButtonSupported(std::string_view /*button*/) const { return true; }
  bool GetButton(std::string_view button) const;
  bool GetButtonDown(std::string_view button) const;
  bool GetButtonUp(std::string_view button) const;

  bool IsKeySupported(KeyCode /*key*/) const { return true; }
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;

  /// A gamepad's triggers arrive as named buttons, never as this modifier.
  bool ShoulderTriggersPressed() const { return false; }
  /// Whether any key or button is held.
  bool AnyKey() const;
};

}  // namespace tarq
