#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// What is saved with a weapon without being a design choice.
struct WeaponBookkeepingSettings {
  SETTINGS_OF(WeaponBookkeepingSettings);

  SETTING(int, abilitiesListChoice, 0);          // editor only
  SETTING(int, abilityGroupListChoice, 0);       // editor only
  SETTING(int, currentWeaponAmmoClipCount, -1);  // units in the clip; -1 until the clip is first filled
};

}  // namespace tarq
