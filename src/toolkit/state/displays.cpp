/*
 * Drives an entity's on-screen readouts: health bars and texts, stat texts, an image flashed on
 * health loss and the effect log. The toggling methods decide what is visible and record it in
 * sliderShowing and textShowing; the update methods read those flags and write only to what is
 * showing. The flash and the log do not use these flags, and the log can hide itself after a timed
 * wait.
 */
#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "toolkit/entity/readouts.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

Handle<Text> TextOf(const Tarq_TextReference& reference) {
  const Handle<Graphic> graphic = reference.Graphic();
  return graphic ? graphic->object().GetComponent<Text>() : nullptr;
}

/// Waits after a drop, then falls towards the health; a rise is followed at once.
void FollowWithLag(HealthGUI& display, Slider& slider, float health) {
  // The clock starts at the first drop only. Later blows leave it alone until the bar has met the
  // health, so a run of hits does not keep postponing the fall.
  if (health < slider.value && !display.overTimeSliderUpdating) {
    display.overTimeSliderUpdatingElapsedTime = Time::now();
    display.overTimeSliderUpdating = true;
  } else if (health == slider.value) {
    display.overTimeSliderUpdating = false;
  }
  if (Time::now() - display.overTimeSliderUpdatingElapsedTime <= display.healthOverTimeSliderUpdateDelay) return;

  const float duration = display.healthOverTimeSliderUpdateDuration;
  // The step is a share of the bar's own value, not of the gap to the health. With value 100,
  // health 40, duration 0.5 and a frame of 0.02 s, the bar moves to 100 - 100 / 0.5 * 0.02 = 96.
  // The max stops it at the health, and a duration of zero or less jumps straight there without
  // dividing.
  slider.SetValue(duration > 0 ? std::max(slider.value - slider.value / duration * Time::frameTime(), health) : health);
}

void ToggleStatTexts(EntityStat& stat, bool enabled) {
  const bool shown = enabled || !stat.onlyShowTextWhenSelected;
  const Handle<Text> label = TextOf(stat.textStatName);
  const Handle<Text> value = TextOf(stat.textStatValue);
  if (label) label->object().SetActive(shown);
  if (value) value->SetEnabled(shown);
  // With neither text assigned, the flag keeps its earlier value.
  if (label || value) stat.textShowing = shown;
}

bool HasDisplaysShownOnRequest(const Tarq_StateManager& state) {
  return std::ranges::any_of(state.HealthGUIList,
                             [](const HealthGUI& display) {
                               return display.onlyShowSliderWhenSelected || display.onlyShowTextWhenSelected;
                             }) ||
         std::ranges::any_of(state.EntityStatList, &EntityStat::onlyShowTextWhenSelected);
}

}  // namespace

void HealthGUI::ToggleSliderGUI(bool enabled) {
  sliderShowing = enabled || !onlyShowSliderWhenSelected;
  if (const Handle<Slider> slider = healthSlider.Slider()) slider->object().SetActive(sliderShowing);
  if (const Handle<Slider> lagging = healthOverTimeSlider.Slider()) {
    lagging->object().SetActive(sliderShowing);
    // Starting below the health, the lagging bar is lifted to it by FollowWithLag instead of
    // draining from whatever it last showed.
    if (sliderShowing) lagging->SetValue(0);
  }
}

void HealthGUI::ToggleTextGUI(bool enabled) {
  textShowing = enabled || !onlyShowTextWhenSelected;
  if (const Handle<Text> text = TextOf(healthText)) text->object().SetActive(textShowing);
}

void HealthGUI::UpdateGUI(float currentHealth, float maxHealth) {
  if (textShowing) ShowAmount(healthText, currentHealth, maxHealth);
  if (!sliderShowing) return;
  ShowAmount(healthSlider, currentHealth, maxHealth);
  if (const Handle<Slider> lagging = healthOverTimeSlider.Slider()) {
    lagging->SetMaxValue(maxHealth);
    FollowWithLag(*this, *lagging, currentHealth);
  }
}

void Tarq_StateManager::ShowHealthGUI(bool enabled) {
  for (HealthGUI& display : HealthGUIList) {
    display.ToggleSliderGUI(enabled);
    display.ToggleTextGUI(enabled);
  }
}

void Tarq_StateManager::UpdateHealthGUI() {
  for (HealthGUI& display : HealthGUIList) display.UpdateGUI(currentHealth(), currentMaxHealth());
}

void Tarq_StateManager::ShowStatsGUI(bool enabled) {
  for (EntityStat& stat : EntityStatList) ToggleStatTexts(stat, enabled);
}

void Tarq_StateManager::HideDisplaysShownOnRequest() {
  // The displays may be shared, as one bar for the selected foe: one that another entity shows as a controller's
  // selection is left showing, and only this entity stops writing to it.
  const std::vector<const SceneObject*> shownForOthers =
      HasDisplaysShownOnRequest(*this) ? DisplaysShownForOthers(object()) : std::vector<const SceneObject*>{};
  const auto held = [&](const auto&... components) { return AnyAmong(shownForOthers, components...); };
  for (HealthGUI& display : HealthGUIList) {
    // Clearing the flag alone stops UpdateGUI from writing, while the bar stays on screen for the
    // other entity. One held slider is enough to spare both.
    if (display.onlyShowSliderWhenSelected &&
        held(display.healthSlider.Slider(), display.healthOverTimeSlider.Slider())) {
      display.sliderShowing = false;
    } else {
      // Passing false hides only displays marked as shown on request; the others are set showing
      // again.
      display.ToggleSliderGUI(false);
    }
    if (display.onlyShowTextWhenSelected && held(TextOf(display.healthText))) {
      display.textShowing = false;
    } else {
      display.ToggleTextGUI(false);
    }
  }
  for (EntityStat& stat : EntityStatList) {
    if (stat.onlyShowTextWhenSelected && held(TextOf(stat.textStatName), TextOf(stat.textStatValue))) {
      stat.textShowing = false;
    } else {
      ToggleStatTexts(stat, false);
    }
  }
}

void Tarq_StateManager::UpdateEntityStatsGUI() {
  for (const EntityStat& stat : EntityStatList) {
    if (!stat.textShowing) continue;
    if (stat.textStatName.HasText()) stat.textStatName.SetText(stat.statName);
    if (stat.textStatValue.HasText()) stat.textStatValue.SetText(engine::ToText(stat.GetValue()));
  }
}

void Tarq_StateManager::ShowHealthReductionImage(bool bypassRestriction) {
  if (!showGUIImageOnHealthReduction && !bypassRestriction) return;
  const Handle<RawImage> image = imageOnHealthReduction.RawImage();
  if (!image) return;
  image->SetEnabled(true);
  // An earlier fade may have left the image transparent, so it returns to full opacity before the
  // new fade starts.
  image->SetOpacity(1);
  image->FadeTo(0, imageOnHealthReductionDuration);
}

Routine Tarq_StateManager::AddToEffectLog(std::string text) {
  const Handle<Text> log = TextOf(effectLogGUIText);
  if (!log) co_return;
  AppendLogLine(log->text, text, effectLogMaxLines);
  if (effectLogMaxLines <= 0) log->text.clear();
  log->SetEnabled(true);
  if (!effectLogUseDuration) co_return;

  // A full log of equal lines reads the same after another is added, so the text alone cannot tell the newest.
  const std::string shown = log->text;
  // Only the newest line's wait may hide the log. With a duration of 5, lines added at 0 s and 3 s
  // get numbers 1 and 2; at 5 s the first wait finds 2 and leaves the log up, and at 8 s the
  // second hides it.
  const int line = ++effectLogLinesAdded;
  co_await WaitSeconds(effectLogDuration);
  // The text object may be destroyed during the wait, so the handle is tested again.
  if (log && line == effectLogLinesAdded && log->text == shown) log->SetEnabled(false);
}

}  // namespace tarq
