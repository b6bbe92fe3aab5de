#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/scalar.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "toolkit/animation/clip_group.h"
#include "toolkit/animation/parameter_group.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/graphic_timers.h"
#include "toolkit/entity/placement.h"
#include "toolkit/entity/readouts.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

constexpr float kSpareGraphics = 3;
constexpr auto kEnableAnimation = AbilityGroup::AbilityGroupAnimationState::AbilityGroupEnable;

void Show(const Tarq_SliderReference& bar, bool shown, bool& showing) {
  const Handle<Slider> slider = bar.Slider();
  if (!slider) return;
  slider->object().SetActive(shown);
  showing = shown;
}

void Show(const Tarq_TextReference& text, bool shown, bool& showing) {
  if (!text.HasText()) return;
  text.Graphic()->SetEnabled(shown);
  showing = shown;
}

Handle<Slider> Part(const Tarq_SliderReference& bar) { return bar.Slider(); }
Handle<engine::Graphic> Part(const Tarq_TextReference& text) { return text.Graphic(); }

/// Hides a display part of the group, unless it is shown only on request and another entity shows it.
template <class Reference>
void Hide(const Reference& part, bool onRequest, bool& showing, const std::vector<const SceneObject*>& shownForOthers) {
  if (onRequest && AnyAmong(shownForOthers, Part(part))) {
    showing = false;
  } else {
    Show(part, !onRequest, showing);
  }
}

void PutAway(const ObjectHandle& graphic, GraphicTimers& timers) {
  if (!graphic) return;
  timers.StopFor(graphic);
  Tarq_Utilities::PoolObject(graphic, 0);
}

}  // namespace

void AbilityGroup::CreateObjectPools() { CreateAbilityGroupEnableObjects(false); }

void AbilityGroup::ClearObjectPools() {
  // A graphic shown for a time finishes its showing, as the pool is built anew at each switch-on. One shown until the
  // disable goes at once, since its owner may never disable the group again; a group still on shows it anew.
  if (!(abilityGroupEnableAestheticDuration > 0) && activeEnableAbilitiesGraphic) {
    activeEnableAbilitiesGraphic->Destroy();
  }
  const auto shown = [](const ObjectHandle& graphic) { return graphic && graphic->activeSelf(); };
  std::erase_if(shownWhenCleared_, std::not_fn(shown));
  GraphicPool pool(abilityGroupEnablePool);
  std::ranges::copy_if(pool.Members(), std::back_inserter(shownWhenCleared_), shown);
  pool.DestroyWhenFree();
}

ObjectHandle AbilityGroup::CreateAbilityGroupEnableObjects(bool createOne) {
  if (!useAbilityGroupEnableAesthetics) return nullptr;
  const float count = createOne ? 1 : abilityGroupEnableAestheticDuration + kSpareGraphics;
  return GraphicPool(abilityGroupEnablePool)
      .Add(count, abilityGroupEnableGraphic.GameObject(), abilityGroupEnableSubGraphic.GameObject());
}

Routine AbilityGroup::PlayEnableAesthetics(EntityPtr originator) {
  const float requestTime = Time::now();
  lastingAestheticsOut_ = abilityGroupEnableAestheticDuration == 0 || abilityGroupEnableAnimatorDuration == 0;
  Tarq_Utilities::RunOnHost(originator->ToggleIK(requestTime, false, 0));
  Tarq_Utilities::RunOnHost(ActivateGraphic(originator, AbilityGroupGraphicType::AbilityGroupEnable));
  StartAnimation(kEnableAnimation, originator->animator());
  StartAnimationRunner(kEnableAnimation, originator->animationRunner());
  if (abilityGroupEnableAnimationRunnerClipDuration != 0) {
    // Counted from the clip's start, as the runner waits out a delay above 0: an end due before that would cancel the
    // clip still waiting.
    const float delay = abilityGroupEnableAnimationRunnerClipDelay;
    EndAnimationRunner(kEnableAnimation, originator->animationRunner(),
                       (delay > 0 ? delay : 0) + abilityGroupEnableAnimationRunnerClipDuration);
  }

  if (abilityGroupEnableAnimatorDuration != 0) {
    co_await WaitSeconds(abilityGroupEnableAnimatorDuration);
    EndAnimation(kEnableAnimation, originator->animator());
  }
  Tarq_Utilities::RunOnHost(originator->ToggleIK(requestTime, true, 0));
}

void AbilityGroup::EndLastingAesthetics(const EntityPtr& originator) {
  lastingAestheticsOut_ = false;
  if (abilityGroupEnableAestheticDuration == 0) PutAway(activeEnableAbilitiesGraphic, enableGraphicTimers_);
  if (abilityGroupEnableAnimatorDuration == 0) EndAnimation(kEnableAnimation, originator->animator());
}

void AbilityGroup::PutAwayEnableAesthetics(const EntityPtr& originator) {
  ++aestheticsPutAway_;
  ObjectList shown = std::exchange(shownWhenCleared_, {});
  std::ranges::copy(GraphicPool(abilityGroupEnablePool).Members(), std::back_inserter(shown));
  for (const ObjectHandle& graphic : shown) {
    if (graphic && graphic->activeSelf()) PutAway(graphic, enableGraphicTimers_);
  }
  if (lastingAestheticsOut_ && originator) EndLastingAesthetics(originator);
}

void AbilityGroup::PutAwayLastingGraphic() {
  // A timed one, shown or still waiting out its delay, finishes its time by itself.
  if (abilityGroupEnableAestheticDuration != 0) return;
  ++aestheticsPutAway_;
  PutAway(activeEnableAbilitiesGraphic, enableGraphicTimers_);
}

void AbilityGroup::ShowLastingAestheticsAgain(const EntityPtr& originator) {
  if (!lastingAestheticsOut_ || !groupEnabled || !useAbilityGroupEnableAesthetics) return;
  const ObjectHandle& shown = activeEnableAbilitiesGraphic;
  if (abilityGroupEnableAestheticDuration == 0 && (!shown || !shown->activeSelf())) {
    Tarq_Utilities::RunOnHost(ActivateGraphic(originator, AbilityGroupGraphicType::AbilityGroupEnable));
  }
  if (abilityGroupEnableAnimatorDuration == 0) StartAnimation(kEnableAnimation, originator->animator());
}

Routine AbilityGroup::ActivateGraphic(EntityPtr originator, AbilityGroupGraphicType graphicType) {
  const bool lastsUntilDisabled = abilityGroupEnableAestheticDuration == 0;
  if (abilityGroupEnableAestheticDelay > 0) {
    const int putAwayAtStart = aestheticsPutAway_;
    co_await WaitSeconds(abilityGroupEnableAestheticDelay);
    // A fighter out of play shows nothing: a timed graphic already shown finishes its time, but none starts.
    const ObjectHandle fighter = originator->gameObject();
    if (!fighter || !fighter->activeInHierarchy() || (lastsUntilDisabled && !groupEnabled)) co_return;
    if (aestheticsPutAway_ != putAwayAtStart) co_return;  // by a load, a reload or a leaving, which show their own
  }

  // The disable hands back only one graphic.
  if (lastsUntilDisabled) PutAway(activeEnableAbilitiesGraphic, enableGraphicTimers_);
  ObjectHandle graphic = GraphicPool(abilityGroupEnablePool).FirstFree();
  if (!graphic) graphic = CreateAbilityGroupEnableObjects(true);
  activeEnableAbilitiesGraphic = graphic;
  if (!graphic) co_return;
  // A graphic under an object that is off counts as free while the timer of its last showing may still run, and that
  // timer would cut this showing short.
  enableGraphicTimers_.StopFor(graphic);

  const Placement placement = GRAPHIC_PLACEMENT(*this, abilityGroupEnable);
  placement.ReportIfUnknown(originator, engine::EnumName(graphicType));
  placement.Locate(originator, AimedAt::Of(*originator, abilityGroupEnablePositionAuxiliarySoftTarget))
      .Attach(*graphic);
  if (lastsUntilDisabled) co_return;
  if (abilityGroupEnableAestheticDuration < 0) {
    Tarq_Utilities::PoolObject(graphic, 0);  // a time below nothing hands it back at once
    co_return;
  }
  enableGraphicTimers_.Add(graphic, Tarq_Utilities::RunOnHost(Tarq_Utilities::PoolObjectAfterDuration(
                                        graphic, abilityGroupEnableAestheticDuration)));
}

void AbilityGroup::StartAnimation(AbilityGroupAnimationState /*state*/, Handle<Animator> animator) {
  PARAMETER_GROUP(*this, abilityGroupEnable).SwitchOn(std::move(animator));
}

void AbilityGroup::EndAnimation(AbilityGroupAnimationState /*state*/, Handle<Animator> animator) {
  PARAMETER_GROUP(*this, abilityGroupEnable).SwitchOff(std::move(animator));
}

void AbilityGroup::StartAnimationRunner(AbilityGroupAnimationState /*state*/, RunnerHandle animationRunner) {
  CLIP_GROUP(*this, abilityGroupEnable).Start(std::move(animationRunner));
}

void AbilityGroup::EndAnimationRunner(AbilityGroupAnimationState /*state*/, RunnerHandle animationRunner, float delay) {
  CLIP_GROUP(*this, abilityGroupEnable).End(std::move(animationRunner), delay);
}

void AbilityGroup::ShowAbilityGroupGUI(bool enabled) {
  Show(groupPointSlider, enabled || !onlyShowSliderWhenSelected, sliderShowing);
  Show(groupPointText, enabled || !onlyShowTextWhenSelected, textShowing);
  Show(groupEnableDurationSlider, enabled || !onlyShowEnableDurationSliderWhenSelected,
       groupEnableDurationSliderShowing);
  Show(groupEnableDurationText, enabled || !onlyShowEnableDurationTextWhenSelected, groupEnableDurationTextShowing);
}

void AbilityGroup::HideAbilityGroupGUI(const std::vector<const SceneObject*>& shownForOthers) {
  Hide(groupPointSlider, onlyShowSliderWhenSelected, sliderShowing, shownForOthers);
  Hide(groupPointText, onlyShowTextWhenSelected, textShowing, shownForOthers);
  Hide(groupEnableDurationSlider, onlyShowEnableDurationSliderWhenSelected, groupEnableDurationSliderShowing,
       shownForOthers);
  Hide(groupEnableDurationText, onlyShowEnableDurationTextWhenSelected, groupEnableDurationTextShowing, shownForOthers);
}

void AbilityGroup::UpdateAbilityGroupGUI() {
  if (textShowing) ShowAmount(groupPointText, currentPointCount, groupPointLimit);
  if (sliderShowing) ShowAmount(groupPointSlider, currentPointCount, groupPointLimit);

  const bool runsOut = groupEnabled && abilityGroupEnableDuration != 0;
  const float remaining = runsOut ? abilityGroupEnableDuration - (Time::now() - groupEnableTime) : 0;
  if (groupEnableDurationTextShowing && groupEnableDurationText.HasText()) {
    groupEnableDurationText.SetText(remaining == 0 ? "" : std::to_string(engine::TruncateToInt(remaining)));
  }
  if (groupEnableDurationSliderShowing) ShowAmount(groupEnableDurationSlider, remaining, abilityGroupEnableDuration);
}

}  // namespace tarq
