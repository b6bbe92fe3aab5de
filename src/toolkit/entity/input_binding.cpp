/*
 * Answers for one bound action by asking the input manager about the named button when the type is
 * Button, and about the key for any other type.
 */
#include "toolkit/entity/input_binding.h"

#include "engine/core/enum_names.h"
#include "toolkit/entity/input_manager.h"

namespace tarq {

bool InputBinding::WentDown(const Tarq_InputManager& input) const {
  return type == InputType::Button ? input.GetButtonDown(button) : input.GetKeyDown(key);
}

bool InputBinding::IsHeld(const Tarq_InputManager& input) const {
  return type == InputType::Button ? input.GetButton(button) : input.GetKey(key);
}

std::string InputBinding::Label() const {
  return std::string(type == InputType::Button ? button : engine::EnumName(key));
}

}  // namespace tarq
