/*
 * Shows or hides the bar and text of a mana display, and sends amounts only to the parts marked as
 * showing.
 */
#include "toolkit/controller/mana_gui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "toolkit/entity/readouts.h"

namespace tarq {

void ManaGUI::ToggleSliderGUI(bool enabled) {
  // A bar not limited to selection stays up even when told to hide.
  sliderShowing = enabled || !onlyShowSliderWhenSelected;
  if (const Handle<Slider> slider = manaSlider.Slider()) slider->object().SetActive(sliderShowing);
}

void ManaGUI::ToggleTextGUI(bool enabled) {
  textShowing = enabled || !onlyShowTextWhenSelected;
  if (manaText.HasText()) manaText.Graphic()->object().SetActive(textShowing);
}

void ManaGUI::UpdateGUI(float currentMana, float maxMana) {
  if (textShowing) ShowAmount(manaText, currentMana, maxMana);
  if (sliderShowing) ShowAmount(manaSlider, currentMana, maxMana);
}

}  // namespace tarq
