#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// How often, and against whom, the rules of a computer-controlled entity are checked.
struct ControllerComputerControlSettings {
  SETTINGS_OF(ControllerComputerControlSettings);

  SETTING(bool, enableAI, false);
  SETTING(bool, aiRestrictSystemTriggers, true);  // while enableAI is on, the player-input triggers are off
  SETTING(float, maxAIRange, 100.0F);             // radius in which the potential targets are gathered
  /// Seconds between two gatherings (plus a random 0 to 0.8).
  SETTING(float, aiPotentialTargetRetrievalIntermission, 2.0F);
  SETTING(bool, aiRandomizePotentialTargets, false);  // shuffle the potential targets after each gathering
  SETTING(float, minimumAICheckIntermission, 5.0F);   // the pause before the next rule check is drawn between these
  SETTING(float, maximumAICheckIntermission, 8.0F);
  /// Shuffle the active rules at every check, so that several rules that always pass do not always favour the first.
  SETTING(bool, randomizeAIRules, true);
};

}  // namespace tarq
