#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The input that selects or fires an ability.
struct AbilityTriggerSettings {
  SETTINGS_OF(AbilityTriggerSettings);

  SETTING(bool, scrollAbility, false);  // selected by scrolling and fired by the controller's one shared input
  SETTING(bool, scrollSetUnsetRaiseEvent, false);
  SETTING(InputType, scrollQuickInputType, InputType::Key);
  SETTING(std::string, scrollQuickButton);
  SETTING(KeyCode, scrollQuickKey, KeyCode::None);
  /// Seconds a swap to this scroll ability takes; no ability can be activated meanwhile.
  SETTING(float, scrollSwapDuration, 1.0F);

  SETTING(TriggerType, triggerType, TriggerType::Input);
  /// Key sequence that triggers the ability with the InputCombo trigger type.
  SETTING(KeyList, keyInputCombo);
  SETTING(InputType, keyInputType, InputType::Key);
  SETTING(std::string, keyButton);
  /// On a placeholder entry: the copies take this entry's key and keyButton.
  SETTING(bool, globalAbilityOverrideKeyTrigger, false);
  SETTING(KeyCode, key, KeyCode::None);
  SETTING(bool, onKeyPress, true);  // the trigger fires on the frame the key or button is pressed
  SETTING(bool, onKeyDown, false);  // the trigger fires while the key or button is held

  SETTING(bool, enableMovementValidation, false);  // the trigger also depends on whether the originator moves
  SETTING(AbilityMovementValidation, movementValidation, AbilityMovementValidation::TriggerOnlyIfMoving);

  SETTING(bool, requireAdditionalKeyInput, false);  // the trigger also needs the additional key or button
  SETTING(InputType, additionalKeyInputType, InputType::Key);
  SETTING(std::string, additionalKeyButton);
  SETTING(KeyCode, additionalKey, KeyCode::None);
  SETTING(bool, additionalOnKeyPress, true);  // the additional trigger counts on the frame it is pressed
  SETTING(bool, additionalOnKeyDown, false);  // the additional trigger counts while held
};

}  // namespace tarq
