#pragma once

#include "toolkit/effects/effect_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// On whom an effect acts, when, for how long and how often.
struct EffectTimingSettings {
  SETTINGS_OF(EffectTimingSettings);

  SETTING(ActivateOn, activateOn, ActivateOn::Entity);
  SETTING(EffectEventType, eventType, EffectEventType::Standard);
  SETTING(float, delay, 0.0F);           // seconds before the effect starts; also lengthens its life
  SETTING(float, effectDuration, 2.0F);  // seconds; -1 lasts until dispelled

  /// The effect may be active several times at once on one entity from one originator.
  SETTING(bool, allowDuplicateEffectActivation, false);
  SETTING(bool, limitNoOfDuplicateEffectActivations, false);
  SETTING(int, maxNoDuplicateEffectActivations, 2);

  SETTING(bool, repeatEffect, false);  // the action runs repeatedly
  SETTING(int, repeatDuration, 10);    // whole seconds over which the action repeats
  SETTING(int, repeatInterval, 2);     // whole seconds between repeats
  /// Reset to 0 when the effect is removed; the activation routine counts its passes separately.
  SETTING(int, repeatCount, 0);
  /// Every pass shows the critical-hit sound, graphic, floating text and log line; when off only the first pass does.
  SETTING(bool, repeatAesthetics, true);
};

}  // namespace tarq
