#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// The inputs that work scroll abilities.
struct ControllerScrollSettings {
  SETTINGS_OF(ControllerScrollSettings);

  SETTING(bool, nextScroll, true);
  SETTING(InputType, nextScrollInputType, InputType::Key);
  SETTING(std::string, nextScrollButton);
  SETTING(KeyCode, nextScrollKey, KeyCode::None);
  SETTING(bool, previousScroll, true);
  SETTING(InputType, previousScrollInputType, InputType::Key);
  SETTING(std::string, previousScrollButton);
  SETTING(KeyCode, previousScrollKey, KeyCode::None);
  SETTING(InputType, reloadScrollAbilityInputType, InputType::Key);
  SETTING(std::string, reloadScrollAbilityButton);
  SETTING(KeyCode, reloadScrollAbilityKey, KeyCode::None);
  SETTING(InputType, activateCurrentScrollAbilityInputType, InputType::Key);
  SETTING(std::string, activateCurrentScrollAbilityButton);
  SETTING(KeyCode, activateCurrentScrollAbilityKey, KeyCode::None);
  /// The scroll-ability set-up plays the equip aesthetics of the current scroll ability.
  SETTING(bool, playScrollAnimationOnEnable, false);
};

}  // namespace tarq
