#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// An entity's on-screen displays, and the kinds of message (see LoggingType) that reach its ability log.
struct ControllerDisplaySettings {
  SETTINGS_OF(ControllerDisplaySettings);

  SETTING(Tarq_SliderReference, preparingAbilityGUIBar);
  SETTING(Tarq_TextReference, preparingAbilityGUIText);
  SETTING(Tarq_TextReference, abilityLogGUIText);
  SETTING(Tarq_TextReference, scrollAbilityammoGUIText);
  SETTING(Tarq_RawImageReference, scrollAbilityImageGUI);
  SETTING(Tarq_TextReference, weaponAmmoGUIText);
  SETTING(Tarq_RawImageReference, weaponImageGUI);

  SETTING(bool, logReadyToCastAgain, false);
  SETTING(bool, logRange, true);
  SETTING(bool, logFacingTarget, true);
  SETTING(bool, logFpsSelection, false);
  SETTING(bool, logTargetSelection, false);
  SETTING(bool, logSoftTargetSelection, false);
  SETTING(bool, logWorldSelection, false);
  SETTING(bool, logAbilityActivationError, false);
  SETTING(bool, logNoMana, false);
  SETTING(bool, logPreparing, false);
  SETTING(bool, logAbilityInterruption, false);
  SETTING(bool, logInitiating, false);
  SETTING(bool, logAbilityActivation, false);
  SETTING(bool, logScrollAbilityEquip, false);
  SETTING(bool, logAmmoInformation, false);
  SETTING(bool, logBlockingInformation, false);
  SETTING(bool, logWeaponInformation, false);
  SETTING(bool, logParryInformation, false);

  SETTING(int, abilityLogMaxLines, 5);
  SETTING(bool, abilityLogUseDuration, false);  // hide the ability log a while after the last line was added
  SETTING(float, abilityLogDuration, 4.0F);     // seconds
};

}  // namespace tarq
