#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// The floating texts and log lines of an effect, and what its removal does.
struct EffectFeedbackSettings {
  SETTINGS_OF(EffectFeedbackSettings);

  SETTING(bool, playEffect, true);                           // the effect's graphic is shown (and its pool filled)
  SETTING(bool, addToEffectText, true);                      // the floating text effectText is shown on activation
  SETTING(std::string, effectText);                          // floating text on activation; placeholders are replaced
  SETTING(float, effectTextDuration, 3.0F);                  // seconds
  SETTING(Color, effectTextColour, 1.0F, 1.0F, 1.0F, 1.0F);  // alpha is ignored
  SETTING(bool, addToEffectLog, true);  // effectLogText goes to the entity's effect log on activation
  SETTING(std::string, effectLogText);  // log line on activation; placeholders are replaced

  SETTING(bool, enableRemoveEffect, true);           // removal reverses the action and shows the removal feedback
  SETTING(bool, dispellable, false);                 // a dispel without bypass ends the effect
  SETTING(bool, removeEffectAddToEffectText, true);  // removeEffectText is shown as floating text on removal
  SETTING(std::string, removeEffectText);
  SETTING(float, removeEffectTextDuration, 3.0F);                  // seconds
  SETTING(Color, removeEffectTextColour, 1.0F, 1.0F, 1.0F, 1.0F);  // alpha is ignored
  SETTING(bool, removeEffectAddToEffectLog, true);  // removeEffectLogText goes to the effect log on removal
  SETTING(std::string, removeEffectLogText);
  SETTING(bool, showNonActivationReason, true);  // the out-of-range and no-effect lines go to the effect log
};

}  // namespace tarq
