#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A controller's diagnostics, pooling, camera and idle stance.
struct ControllerGeneralSettings {
  SETTINGS_OF(ControllerGeneralSettings);

  SETTING(bool, enableDiagnosticLogging, false);  // keep diagnostic lines in diagnosticLog
  SETTING(bool, logDiagnosticToConsole, false);   // also write each diagnostic text to the engine's log
  SETTING(TextList, diagnosticLog);  // the kept diagnostic lines, oldest first; serialised with the other settings
  SETTING(bool, allowAbilitiesToRandomlySwapPositions, true);
  SETTING(float, abilityRandomPositionSwapInterval, 3.0F);  // seconds

  SETTING(bool, enablePooling, true);  // build pools and target indicators ahead; when off there are no indicators
  SETTING(Tarq_CameraReference, entityCamera);  // without one, the main camera stands in

  SETTING(bool, enableIdleModeToggle, true);  // the idle stance can be switched at all
  SETTING(bool, inIdleMode, false);
  SETTING(InputType, idleToggleInputType, InputType::Key);
  SETTING(std::string, idleToggleButton);
  SETTING(KeyCode, idleToggleKey, KeyCode::End);
  SETTING(float, idleToggleDelay, 0.0F);  // seconds before a non-instant switch takes effect
  /// An ability's input leaves the stance at once; otherwise it is ignored while idle.
  SETTING(bool, deactiveIdleModeOnAbilityInput, true);
};

}  // namespace tarq
