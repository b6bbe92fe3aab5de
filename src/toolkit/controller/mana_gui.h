#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// One display of an entity's mana: a bar and a text.
struct ManaGUI {
  SETTINGS_OF(ManaGUI);

  SETTING(Tarq_SliderReference, manaSlider);
  SETTING(bool, sliderShowing, false);               // the bar is currently shown
  SETTING(bool, onlyShowSliderWhenSelected, false);  // show the bar only while the entity is selected as a target
  SETTING(Tarq_TextReference, manaText);
  SETTING(bool, textShowing, false);
  SETTING(bool, onlyShowTextWhenSelected, false);

  void ToggleSliderGUI(bool enabled);
  void ToggleTextGUI(bool enabled);
  void UpdateGUI(float currentMana, float maxMana);
};

}  // namespace tarq
