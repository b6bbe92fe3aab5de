#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/input/button_state.h"
#include "engine/input/input_map.h"

namespace engine {

class Input;

/// The named axes and buttons behind `Input`: what the map's controls and direct feeding add up to.
class NamedInputs {
 public:
  struct Reading {
    ButtonState button;
    float value = 0;
  };

  void Bind(const InputMap& map);

  bool IsKnown(std::string_view name) const { return entries_.contains(name); }
  /// As the game reads it, which hears no key or stick of an open menu.
  Reading Read(std::string_view name) const;
  /// As menus and input actions read it: they hear everything.
  Reading ReadForInterface(std::string_view name) const;
  bool anyButtonHeld() const { return anyButtonHeld_; }

  void SetButton(std::string_view name, bool down);
  void SetAxis(std::string_view name, float value);
  void AddToAxis(std::string_view name, float amount);

  void BeginFrame();
  /// After the keys; it may run again within a frame.
  void Sample(const Input& input);

 private:
  struct Entry {
    InputBinding binding;
    Reading reading;
    Reading interfaceReading;
    ButtonState fedButton;
    float fedAxis = 0;
    float waitingAmount = 0;
    float frameAmount = 0;

    void Sample(const Input& input);
    /// With `hearsMenus`, also the keys and sticks that work an open menu count.
    void SampleInto(Reading& into, const Input& input, bool hearsMenus) const;
  };

  /// Feeding a name makes it known. Null for the empty name.
  Entry* Define(std::string_view name);

  std::map<std::string, Entry, std::less<>> entries_;
  bool anyButtonHeld_ = false;
};

}  // namespace engine
