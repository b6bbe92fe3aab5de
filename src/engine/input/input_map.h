#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/input/key_code.h"

namespace engine {

/// The controls that give an amount: sticks in -1..1, the mouse in pixels, the wheel in notches.
enum class AnalogControl { LeftStickX, LeftStickY, RightStickX, RightStickY, MouseX, MouseY, Wheel };

struct AnalogBinding {
  SETTINGS_OF(AnalogBinding);
  SETTING(AnalogControl, control);
  SETTING(float, scale, 1);
  /// Also scaled by the frame's unscaled length, for axes that are used as an amount for each frame.
  SETTING(bool, perSecond);
};

/// One name and the controls that feed it.
struct InputBinding {
  SETTINGS_OF(InputBinding);
  SETTING(std::string, name);
  /// Hold the button, and push the axis to 1.
  SETTING(std::vector<KeyCode>, keys);
  /// Push the axis to -1.
  SETTING(std::vector<KeyCode>, negativeKeys);
  SETTING(std::vector<AnalogBinding>, analog);
  /// Fed by its keys and sticks also while a menu is open, as the buttons that open and close menus must be.
  SETTING(bool, inMenus);
};

/// The names of the game's axes and buttons.
class InputMap : public Asset {
 public:
  SETTINGS_OF(InputMap);
  SETTING(std::vector<InputBinding>, bindings);

  /// Fails for a name that is empty or given twice.
  void CheckSettings(const DataNode& node) const;
};

}  // namespace engine
