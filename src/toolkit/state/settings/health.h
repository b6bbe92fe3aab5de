#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"
#include "toolkit/state/health_gui.h"

namespace tarq {

/// An entity's health and its displays.
struct StateHealthSettings {
  SETTINGS_OF(StateHealthSettings);

  SETTING(float, maxHealth, 500.0F);
  SETTING(float, healthTarq, 500.0F);  // the current health
  SETTING(TarqIntegrationType, healthIntergrationType, TarqIntegrationType::Tarq);
  SETTING(std::string, bvHealthID, "health");  // identifier of the health attribute in an outside package
  /// Health added at each regeneration tick (one tick a second); never below 0 through AdjustHealthRegen.
  SETTING(float, healthRegenPerSecond, 0.0F);
  /// Restore full health 0.8 seconds after each enable, and at once when disabled.
  SETTING(bool, fullHealthOnEnable, true);
  SETTING(std::vector<HealthGUI>, HealthGUIList);
  SETTING(bool, showGUIImageOnHealthReduction, false);  // flash imageOnHealthReduction whenever health is reduced
  SETTING(Tarq_RawImageReference, imageOnHealthReduction);
  SETTING(float, imageOnHealthReductionDuration, 1.0F);  // seconds over which the flashed image fades out
};

}  // namespace tarq
