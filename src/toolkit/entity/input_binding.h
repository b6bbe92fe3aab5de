#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// A view of the three settings that bind an action to a key or a named button. It must not outlive them.
struct InputBinding {
  InputType type = InputType::Key;
  std::string_view button;
  KeyCode key = KeyCode::None;

  /// In this frame.
  bool WentDown(const Tarq_InputManager& input) const;
  bool IsHeld(const Tarq_InputManager& input) const;
  /// The name of the button or key, for showing to the player.
  std::string Label() const;
};

}  // namespace tarq

/// The settings `<prefix>InputType`, `<prefix>Button` and `<prefix>Key` of `owner`.
#define INPUT_BINDING(owner, prefix) \
  (::tarq::InputBinding{(owner).prefix##InputType, (owner).prefix##Button, (owner).prefix##Key})
