#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// One display of an entity's health: a bar, a second bar that lags behind it, and a text.
struct HealthGUI {
  SETTINGS_OF(HealthGUI);

  SETTING(Tarq_SliderReference, healthSlider);
  SETTING(Tarq_SliderReference, healthOverTimeSlider);    // second slider that follows health down with a lag
  SETTING(float, healthOverTimeSliderUpdateDelay, 0.7F);  // seconds after a drop before the lagging slider moves
  /// Time constant, in seconds, of the lagging slider's descent.
  SETTING(float, healthOverTimeSliderUpdateDuration, 0.5F);
  SETTING(bool, sliderShowing, false);
  SETTING(bool, onlyShowSliderWhenSelected, false);  // show the sliders only on request (selection); otherwise always
  SETTING(Tarq_TextReference, healthText);           // text showing current and maximum health
  SETTING(bool, textShowing, false);
  SETTING(bool, onlyShowTextWhenSelected, false);

  // Run-time state
  float overTimeSliderUpdatingElapsedTime = 0.0F;  // game time at which the present drop began
  bool overTimeSliderUpdating = false;

  void ToggleSliderGUI(bool enabled);
  void ToggleTextGUI(bool enabled);
  void UpdateGUI(float currentHealth, float maxHealth);
};

}  // namespace tarq
