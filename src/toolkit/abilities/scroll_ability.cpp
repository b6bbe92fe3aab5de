#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/ability_animation.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/abilities/stage_support.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kStep = 1;  // seconds that each wait of a swap animation counts for
constexpr float kIconAlpha = 0.7F;

/// Takes the graphic out or puts it away, with the animation that goes with that if `animated`.
Routine Swap(AbilityPtr ability, EntityPtr originator, AbilityGraphicType graphic, AbilityAnimationState state,
             bool animated) {
  if (!ability->useScrollAbilityAesthetics) co_return;
  ability->SetScrollAbilityAesthetic(ability->ActivateGraphic(originator, graphic, !animated, 0));
  co_await WaitNextFrame();
  if (!animated) co_return;

  HandsOnAnimation animation(*ability, state, originator);
  AnimationTimes left = animation.times();
  while (left.longest() > 0) {
    const TimedWait step(left.NextWait(kStep));
    co_await step.wait();
    // What a frame that ended past the step took beyond it comes off the rest.
    animation.CountDown(left, std::max(step.took(), kStep));
  }
  animation.LetGo();  // a state without any duration is a pose, and stays
}

template <class T>
Handle<T> OwnOrCurrent(const Tarq_Ability& ability, const EntityPtr& originator, Handle<T> AbilityState::*part) {
  if (ability.*part || !originator) return ability.*part;
  const AbilityPtr current = originator->currentScrollAbility();
  return current ? (*current).*part : nullptr;
}

}  // namespace

bool Tarq_Ability::IsCurrentScrollAbilityFor(const EntityPtr& originator) const {
  return scrollAbility && originator && originator->currentScrollAbility().get() == this;
}

bool Tarq_Ability::ScrollQuickKeyPressed(const EntityPtr& originator) const {
  return ButtonPressed(originator, AbilityButtonPressState::ScrollQuickKey, AbillityButtonPressType::Press);
}

Routine Tarq_Ability::InitialiseScrollAbility(EntityPtr originator, bool activateAesthetic) {
  if (!originator || !IsAnEnabledScrollAbility()) co_return;
  const int equip = ++scrollEquips;
  const int unequipsBefore = scrollUnequips;
  originator->TemporarilyDisableAbilityActivation(scrollSwapDuration);
  LogOnScreen(originator, LoggingType::ScrollAbilityEquip, "{} has been equipped", name);
  if (useReload) clip().LoadFirst(reloadFillClip);
  DisplayIcon(originator->abilityImageGUI(), true);
  DisplayAmmoOnGUI(originator->abilityAmmoGUI(), true);

  auto takingOut = Swap(shared_from_this(), originator, AbilityGraphicType::ScrollAbilityActivation,
                        AbilityAnimationState::ScrollActivate, activateAesthetic);
  co_await takingOut;

  // Put away or taken up anew during the animation, the ability is no longer this equip's: the unequip has said that
  // it is unset, or the newer equip will say that it is set.
  if (scrollEquips != equip || scrollUnequips != unequipsBefore) co_return;
  if (scrollSetUnsetRaiseEvent) originator->RaiseScrollAbilitySetAndUnsetEvent(abilityID, name, true);
  // A listener may have taken the fighter out of play, which cuts its reloads off: one begun now would run out of
  // sight.
  const ObjectHandle owner = originator->gameObject();
  if (!owner || !owner->activeInHierarchy()) co_return;
  // Only the current scroll ability reloads of its own accord.
  if (reloadRequired && autoReloadWhenRequired && IsCurrentScrollAbilityFor(originator)) {
    Tarq_Utilities::RunOnHost(ReloadAmmo(originator));
  }
}

Routine Tarq_Ability::DeinitializeScrollAbility(EntityPtr originator, bool activateAesthetic) {
  if (!originator) co_return;
  ++scrollUnequips;
  if (isReloading) reloadInterrupted = true;
  DisplayIcon(originator->abilityImageGUI(), false);
  DisplayAmmoOnGUI(originator->abilityAmmoGUI(), false);

  const int equipsBefore = scrollEquips;
  auto puttingAway = Swap(shared_from_this(), originator, AbilityGraphicType::ScrollAbilityDeactivation,
                          AbilityAnimationState::ScrollDeactivate, activateAesthetic);
  co_await puttingAway;

  // Taken up again during the animation, the ability is the new equip's: the graphics now out are its, and it has said
  // that the ability is set.
  if (scrollEquips != equipsBefore) co_return;
  HandBackAll(*this, activeGraphics);
  // A disabled one is put away for good, and so is one deleted while it was current, which nothing takes out again.
  if (!abilityEnabled || originator->FindAbility(abilityID).get() != this) HandBack(*this, scrollAbilityAesthetic());
  if (scrollSetUnsetRaiseEvent) originator->RaiseScrollAbilitySetAndUnsetEvent(abilityID, name, false);
}

void Tarq_Ability::SetScrollAbilityAesthetic(ObjectHandle graphic) {
  _scrollAbilityAesthetic = graphic;
  if (!graphic) return;
  scrollAbilityAestheticAnimator = graphic->GetComponent<Animator>();
  if (scrollAbilityAestheticAnimator) {
    scrollAbilityAestheticAnimationRunner = graphic->GetOrAddComponent<Tarq_AnimationsRunner>();
  }
}

RunnerHandle Tarq_Ability::GetCurrentScrollAbilityAnimationRunner(const EntityPtr& originator) {
  return OwnOrCurrent(*this, originator, &AbilityState::scrollAbilityAestheticAnimationRunner);
}

Handle<Animator> Tarq_Ability::GetCurrentScrollAbilityAnimator(const EntityPtr& originator) {
  return OwnOrCurrent(*this, originator, &AbilityState::scrollAbilityAestheticAnimator);
}

void Tarq_Ability::DisplayIcon(Handle<RawImage> imageGUI, bool enabled) {
  if (!imageGUI) return;
  if (enabled) {
    const Handle<Texture> icon = iconImage.Texture2D();
    if (icon) imageGUI->texture = icon;
    imageGUI->color.a = icon ? kIconAlpha : 0;
  } else if (imageGUI->enabled()) {
    imageGUI->texture = nullptr;
  }
  imageGUI->SetEnabled(enabled);
}

}  // namespace tarq
