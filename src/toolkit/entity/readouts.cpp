/*
 * Writes values and log lines to on-screen displays, and works out which displays are in use for
 * the controllers' selections. Both selection queries go through the controllers found in the
 * scene and take the hard target, or else the soft one. DisplaysShownForOthers then collects the
 * displays flagged as showing from the selection's state component and from its own controller.
 */
#include "toolkit/entity/readouts.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/scalar.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

void ShowAmount(const Tarq_TextReference& text, float value, float maximum) {
  // HasText has to come first: it resolves the reference, while SetText writes to whichever text
  // the last read found.
  if (text.HasText()) text.SetText(fmt::format("{}/{}", engine::TruncateToInt(value), engine::ToText(maximum)));
}

void ShowAmount(const Tarq_SliderReference& bar, float value, float maximum) {
  const Handle<Slider> slider = bar.Slider();
  if (!slider) return;
  slider->SetMaxValue(maximum);  // first, because the value is held to the range
  slider->SetValue(value);
}

void AppendLogLine(std::string& log, std::string_view line, int maxLines) {
  // Room is made before the new line goes in: first any unfinished text after the last line break
  // is cut, then the oldest line. With maxLines 3, a log of a, b, c that takes d ends as b, c, d.
  // If the log has no line break, npos + 1 wraps to 0 and the first erase empties it.
  if (std::ranges::count(log, '\n') >= maxLines) {
    log.erase(log.rfind('\n') + 1);
    log.erase(0, log.find('\n') + 1);
  }
  log.append(line).push_back('\n');
  // An entry may hold line breaks of its own: each of them pushes out one more of the oldest lines of a full log.
  if (maxLines <= 0) return;
  auto lines = std::ranges::count(log, '\n');
  // With maxLines 3, a full log of a, b, c and an entry of two lines d, e, the step above leaves
  // b, c, d, e; the entry's one inner break then pushes out b. The count of breaks bounds the
  // loop, so a log that was already far too long is not cut down to maxLines at once.
  for (auto breaks = std::ranges::count(line, '\n'); breaks > 0 && lines > maxLines; --breaks, --lines) {
    log.erase(0, log.find('\n') + 1);
  }
}

namespace {

using Shown = std::vector<const SceneObject*>;

// Keeps a plain pointer, which does not hold the object alive: the list is for comparing while the
// objects exist.
void Add(Shown& shown, const auto& component) {
  if (component) shown.push_back(&component->object());
}

void AddShownByState(Shown& shown, const Tarq_StateManager& state) {
  for (const HealthGUI& display : state.HealthGUIList) {
    if (display.sliderShowing) {
      Add(shown, display.healthSlider.Slider());
      Add(shown, display.healthOverTimeSlider.Slider());
    }
    if (display.textShowing) Add(shown, display.healthText.Graphic());
  }
  for (const EntityStat& stat : state.EntityStatList) {
    if (!stat.textShowing) continue;
    Add(shown, stat.textStatName.Graphic());
    Add(shown, stat.textStatValue.Graphic());
  }
}

void AddShownByController(Shown& shown, const Tarq_Controller& fighter) {
  for (const ManaGUI& display : fighter.ManaGUIList) {
    if (display.sliderShowing) Add(shown, display.manaSlider.Slider());
    if (display.textShowing) Add(shown, display.manaText.Graphic());
  }
  for (const AbilityGroupPtr& group : fighter.AbilityGroups) {
    if (group->sliderShowing) Add(shown, group->groupPointSlider.Slider());
    if (group->textShowing) Add(shown, group->groupPointText.Graphic());
    if (group->groupEnableDurationSliderShowing) Add(shown, group->groupEnableDurationSlider.Slider());
    if (group->groupEnableDurationTextShowing) Add(shown, group->groupEnableDurationText.Graphic());
  }
}

}  // namespace

bool IsShownAsSelected(const SceneObject& entity) {
  for (const Handle<Tarq_Controller>& controller : Scene::FindComponents<Tarq_Controller>()) {
    const ObjectHandle shown = controller->targetObject ? controller->targetObject : controller->softTarget;
    if (shown.Get() == &entity) return true;
  }
  return false;
}

std::vector<const SceneObject*> DisplaysShownForOthers(const SceneObject& entity) {
  Shown shown;
  for (const Handle<Tarq_Controller>& controller : Scene::FindComponents<Tarq_Controller>()) {
    const ObjectHandle selected = controller->targetObject ? controller->targetObject : controller->softTarget;
    if (!selected || selected.Get() == &entity) continue;
    if (const Handle<Tarq_StateManager> state = selected->GetComponent<Tarq_StateManager>())
      AddShownByState(shown, *state);
    // A selection can have both components, so this look-up does not depend on the one before.
    if (const Handle<Tarq_Controller> fighter = selected->GetComponent<Tarq_Controller>()) {
      AddShownByController(shown, *fighter);
    }
  }
  // Two controllers with the same selection add its displays twice, which makes no difference to a
  // membership test such as AnyAmong.
  return shown;
}

}  // namespace tarq
