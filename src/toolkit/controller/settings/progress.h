#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// The part of the run-time state that is saved with the settings.
struct ControllerProgressSettings {
  SETTINGS_OF(ControllerProgressSettings);

  SETTING(KeyCode, currentComboKey, KeyCode::None);  // the key of the combo chain under way
  SETTING(std::string, currentComboButton);
  SETTING(KeyList, recordedKeyInputHistory);  // the combo keys pressed recently, oldest first
  SETTING(int, currentEquippedWeaponID, -1);  // -1 for none; finds the weapon again after a load
  SETTING(int, currentScrollAbilityID, -1);   // -1 for none
  SETTING(bool, hitRestrictsAbilityActivation, false);
  SETTING(bool, toggledAbilityRestrictsAbilityActivation, false);
  SETTING(ObjectHandle, worldTargetObject);
  SETTING(Vector3, worldTargetPosition);
  SETTING(ObjectHandle, abilityRangeIndicatorObj);
  SETTING(ObjectHandle, abilityWorldTargetIndicatorObj);
  SETTING(ObjectHandle, abilityMouseTargetIndicatorObj);
  SETTING(bool, foldOutIntegration, false);  // editor only
};

}  // namespace tarq
