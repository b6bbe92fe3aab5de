#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/input/key_code.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_listeners.h"

namespace engine {

/// Makes the graphics on and below its object clickable, and tints them by its state.
/// Inside a Menu it also answers to keys and the gamepad.
class Button final : public Component, public PointerListener, public PressListener {
 public:
  SETTINGS_OF(Button);
  SETTING(bool, interactable, true);
  SETTING(Color, hoverTint, 1.18F, 1.18F, 1.18F, 1);
  SETTING(Color, pressedTint, 0.78F, 0.78F, 0.78F, 1);
  SETTING(Color, disabledTint, 0.7F, 0.7F, 0.7F, 0.5F);
  SETTING(BoundEvent, onClick);
  SETTING(std::vector<KeyCode>, shortcuts);  // each clicks it while it is shown, unless a menu has the keys

  /// Raised after the calls of `onClick`.
  Event<> clicked;

  bool usable() const { return live() && interactable; }
  /// Does nothing unless it is usable.
  void Click();
  Color tint() const;

  void OnDisable() override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
