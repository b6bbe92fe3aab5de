#pragma once

#include "engine/core/scalar.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A named number of an entity: a saved base value and a run-time increase.
struct EntityStat {
  SETTINGS_OF(EntityStat);

  SETTING(bool, foldOut, false);   // editor only
  SETTING(std::string, statName);  // name by which the stat is found (exact, case-sensitive comparison)
  SETTING(float, statValue, 0.0F);
  SETTING(Tarq_TextReference, textStatName);
  SETTING(Tarq_TextReference, textStatValue);
  SETTING(bool, textShowing, false);  // the texts are currently shown (set by ShowStatsGUI)
  /// Show the texts only while the entity is selected (shown on request); otherwise they stay shown.
  SETTING(bool, onlyShowTextWhenSelected, false);

  // Run-time state
  float statIncreaseValue = 0.0F;  // on top of the base value

  float GetValue() const { return statValue + statIncreaseValue; }
  /// Sets the increase, not the base.
  float SetValue(float value) { return statIncreaseValue = value; }
  void AdjustValue(float amount) { statIncreaseValue = engine::FiniteSum(statIncreaseValue, amount); }
  void ResetValue() { statIncreaseValue = 0.0F; }
};

}  // namespace tarq
