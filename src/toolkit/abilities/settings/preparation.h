#pragma once

#include "toolkit/effects/potency_stat_modifications.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How long an ability prepares and how fast it initiates.
struct AbilityPreparationSettings {
  SETTINGS_OF(AbilityPreparationSettings);

  /// Preparation time before the ability fires, in seconds at an adjustment of 100 percent.
  SETTING(float, prepareTime, 0.0F);
  /// The originator's global prepare-time adjustment does not apply.
  SETTING(bool, ignoreGlobalPrepareTimeAdjustments, false);
  SETTING(bool, prepareTriggerHoldRequied, false);  // preparation lasts only while the trigger is held

  SETTING(float, abilityInitiatingBaseSpeedAdjustment, 100.0F);  // percent; higher is faster
  SETTING(bool, ignoreGlobalInitiatingSpeedAdjustments, false);  // the initiating waits are scaled all the same
  SETTING(bool, modifyAbilityInitiatingBaseSpeedByStat, false);
  /// That stat modification (percentage of a stat, combined by its operator).
  SETTING(PotencyStatModifications, abilityInitiatingBaseSpeedStatModification);

  SETTING(bool, waitForKeyBeforeInitiating, false);  // after preparing, wait for a key or button before initiating
  SETTING(InputType, waitBeforeInitiatingInputType, InputType::Key);
  SETTING(std::string, waitBeforeInitiatingButton);
  SETTING(KeyCode, waitBeforeInitiatingKey, KeyCode::Return);
  SETTING(float, waitForKeyBeforeInitiatingDelay, 0.0F);  // seconds (after a first 0.1) before that input is recognised
  SETTING(bool, waitForKeyAllowChangeOfTarget, true);     // while waiting for that input, the target may be changed

  SETTING(bool, moveInteruptPreparation, false);
  /// Distance from the preparing start point beyond which moving interrupts the preparation.
  SETTING(float, distanceInteruptPreparation, 0.0F);
  SETTING(bool, showPrepareTimeOnGUI, false);  // show the preparation on the originator's preparing bar and text
};

}  // namespace tarq
