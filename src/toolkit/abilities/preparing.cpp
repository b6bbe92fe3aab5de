#include <utility>

#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/ability_animation.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/abilities/stage_support.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kShortestHold = 0.3F;  // seconds in which letting go of the trigger goes unnoticed
constexpr float kBarLingers = 0.5F;    // seconds
constexpr float kFull = 100;
constexpr float kNearlyFull = 99.99F;
constexpr float kGraphicStays = -1;          // a duration: until someone hands the graphic back
constexpr float kHeldGraphicLingers = 0.3F;  // seconds after the end of a held preparation

/// A scroll ability is fired, and so held, with the one button that all scroll abilities share, which stays its
/// trigger when another is scrolled to mid-charge: its own key is no binding to let go of.
bool TriggerHeld(const Tarq_Ability& ability, const EntityPtr& originator) {
  if (!originator->CanActivateAbilitiesFromTriggers()) return false;  // barred since the charge began
  if (ability.scrollAbility) {
    return originator->CurrentScrollAbilityActivationButtonPressed(false);
  }
  return ability.ButtonPressed(originator, AbilityButtonPressState::AbilityTrigger, AbillityButtonPressType::Hold);
}

/// Answers the graphic, if there is one. `stopSeconds` is the stop's length at the initiation speed.
ObjectHandle StartAesthetics(Tarq_Ability& ability, const EntityPtr& originator, float stopSeconds) {
  MovementStop::WhilePreparing(ability).Hold(originator, stopSeconds);
  const bool hasWayToGo = MoveWhilePreparing(ability, originator);
  ObjectHandle graphic = ability.ActivateGraphic(originator, AbilityGraphicType::Preparing, false, 0);
  if (hasWayToGo || !ability.moveSelfToTargetActivatePreparingAnimationOnlyWhenMoving) {
    PlayingAnimation(ability, AbilityAnimationState::Preparation, originator).Start();
  }
  return graphic;
}

/// A graphic without a time of its own is the stage's to hand back.
bool GraphicStays(const Tarq_Ability& ability) {
  return !ability.preparingAestheticDurationUsePrepareTime && ability.preparingAestheticDuration == kGraphicStays;
}

void EndAesthetics(Tarq_Ability& ability, const EntityPtr& originator, const ObjectHandle& graphic, float stopSeconds,
                   bool held) {
  PlayingAnimation(ability, AbilityAnimationState::Preparation, originator).End();
  if (GraphicStays(ability)) HandBack(ability, graphic);
  // One shown for the time of a held preparation goes as long after its end as after that of one that is not held.
  if (held && graphic && ability.preparingAestheticDurationUsePrepareTime) {
    ability.graphicTimers.Add(
        graphic, Tarq_Utilities::RunOnHost(ability.DestroyObject(graphic, kHeldGraphicLingers, false, false, 0)));
  }
  // A stop without a length of its own, a negative one included, was held until now.
  if (!(stopSeconds > 0) || ability.abilityActivationInterrupted) {
    MovementStop::WhilePreparing(ability).Release(originator);
  }
}

bool Strayed(const Tarq_Ability& ability, const EntityPtr& originator, Vector3 startPoint) {
  return ability.moveInteruptPreparation &&
         Distance(originator->gameObject()->position(), startPoint) > ability.distanceInteruptPreparation;
}

void BreakOff(Tarq_Ability& ability, const EntityPtr& originator, const ObjectHandle& graphic) {
  ability.InterruptAbilityActivation(originator, false);
  LogToBoth(originator, LoggingType::AbilityInterruption, "Preparation interrupted {} will not activate", ability.name);
  HandBack(ability, graphic);
  if (ability.moveSelfWhenPreparing) originator->StopMoveSelf();
}

void Show(const Handle<Graphic>& graphic, bool shown) {
  if (!graphic) return;
  graphic->object().SetActive(shown);
  graphic->SetEnabled(shown);
}

Handle<Graphic> PreparingText(const EntityPtr& originator) {
  const Tarq_TextReference* text = originator->preparingGUIText();
  return text != nullptr && text->HasText() ? text->Graphic() : nullptr;
}

void WritePreparingText(const EntityPtr& originator, std::string_view text) {
  if (PreparingText(originator)) originator->preparingGUIText()->SetText(text);
}

Routine FillBar(AbilityPtr ability, EntityPtr originator, Handle<Slider> bar) {
  const float prepareTime = ability->GetAbilityPrepareTime();
  bar->SetMaxValue(kFull);
  bar->SetValue(0);
  Show(bar, true);

  float elapsed = 0;
  while (bar && bar->value < kFull) {
    elapsed += Time::physicsStep();
    bar->SetValue(prepareTime > 0 ? elapsed / prepareTime * kFull : kFull);
    co_await WaitPhysicsStep();
    if (!bar) break;
    if (ability->PreparesWhileHeld(originator)) {
      if (!TriggerHeld(*ability, originator)) break;
      if (bar->value >= kFull - 1) bar->SetValue(kNearlyFull);
    }
    if (ability->IsCutShort(originator)) {
      WritePreparingText(originator, "Activation interrupted!!");
      break;
    }
  }
}

}  // namespace

float Tarq_Ability::GetAbilityPrepareTime() const { return prepareTime * abilityCurrentPrepareTimeAdjustment / 100; }

// A fighter that may not read triggers holds nothing: the keyboard is the player's, so it prepares for the time only.
bool Tarq_Ability::PreparesWhileHeld(const EntityPtr& originator) const {
  return prepareTriggerHoldRequied && !IgnoreHoldPreparation && originator->CanActivateAbilitiesFromTriggers();
}

Routine Tarq_Ability::StartPreparing(EntityPtr originator) {
  if (IsCutShort(originator)) co_return;
  const Vector3 startPoint = originator->gameObject()->position();
  abilityCurrentPrepareTimeAdjustment =
      ignoreGlobalPrepareTimeAdjustments ? 100 : originator->GetAbilityGlobalPrepareTimeAdjustment();
  SendProjectilesAhead(*this, originator, ProjectileToStartType::Preparing, abilityCurrentPrepareTimeAdjustment);
  RotateOriginatorToTarget(originator);

  Countdown left(GetAbilityPrepareTime());
  if (!left.running()) co_return;
  ObjectHandle graphic;
  const float stopSeconds = ModifyTimeByInitiatingAdjustments(originator, stopMovementOnPreparingDuration);
  if (usePreparingAesthetics) graphic = StartAesthetics(*this, originator, stopSeconds);
  Tarq_Utilities::RunOnHost(ActivatePreparingGUI(originator));
  LogDiagnostic(originator, "Preparing to activate {}", name);
  LogOnScreen(originator, LoggingType::Preparing, "Preparing {}", name);

  const float startTime = Time::now();
  abilitySecondsPrepared = startTime;
  const bool holding = PreparesWhileHeld(originator);
  for (; left.running() || holding; left.Count()) {
    co_await left.Step();
    if (IsCutShort(originator) || Strayed(*this, originator, startPoint)) {
      BreakOff(*this, originator, std::exchange(graphic, nullptr));  // which hands the graphic back
      break;
    }
    if (holding && Time::now() - startTime > kShortestHold && !TriggerHeld(*this, originator)) break;
  }

  abilitySecondsPrepared = Time::now() - startTime;
  LogDiagnostic(originator, "{} was preparing for: {} seconds", name, abilitySecondsPrepared);
  LogOnScreen(originator, LoggingType::Preparing, "Preparing {}", name);
  if (usePreparingAesthetics) EndAesthetics(*this, originator, graphic, stopSeconds, holding);
}

Routine Tarq_Ability::ActivatePreparingGUI(EntityPtr originator) {
  if (!showPrepareTimeOnGUI) co_return;
  const Handle<Graphic> text = PreparingText(originator);
  const Handle<Slider> bar = originator->preparingGUIBar();
  WritePreparingText(originator, name);
  Show(text, true);
  if (bar) {
    auto filling = FillBar(shared_from_this(), originator, bar);
    co_await filling;
  }

  const float leftAt = bar ? bar->value : 0;
  co_await WaitSeconds(kBarLingers);
  const bool takenOver = bar && bar->value != leftAt;  // by the next preparation, which will hide it in its turn
  if (takenOver) co_return;
  Show(bar, false);
  Show(text, false);
}

}  // namespace tarq
