#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// An entity's mana.
struct ControllerManaSettings {
  SETTINGS_OF(ControllerManaSettings);

  SETTING(float, maxMana, 500.0F);
  SETTING(float, manaTarq, 500.0F);  // the current mana
  SETTING(TarqIntegrationType, manaIntergrationType, TarqIntegrationType::Tarq);
  SETTING(std::string, bvManaID, "mana");    // identifier of the mana attribute in the outside character package
  SETTING(float, manaRegenPerSecond, 3.0F);  // mana added each second while below the maximum
  SETTING(bool, fullManaOnEnable, true);     // refill mana each time the controller is enabled (not on a reload)
};

}  // namespace tarq
