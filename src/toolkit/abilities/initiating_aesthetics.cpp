#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/ability_animation.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/abilities/hit_stop.h"
#include "toolkit/abilities/stage_support.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kStep = 0.2F;           // seconds between two looks for an interruption or a hit stop
constexpr float kStopOverhang = 0.07F;  // seconds that the originator stands after its animation
constexpr float kSettleTime = 0.1F;     // seconds between the animation's end and normal speed

/// `seconds` at the initiating speed. A negative speed gives a negative time, which would never run out: such a time
/// is the unscaled one instead.
float ScaledTime(Tarq_Ability& ability, const EntityPtr& originator, float seconds) {
  const float scaled = ability.ModifyTimeByInitiatingAdjustments(originator, seconds);
  return scaled > 0 || seconds <= 0 ? scaled : seconds;
}

void StopMovement(Tarq_Ability& ability, const EntityPtr& originator, float animationSeconds) {
  ability.toggleHoldsMovement = ability.IsAToggle() && ability.stopMovementOnInitiateDuration == 0;
  float seconds = ability.stopMovementOnInitiateDuration;
  if (seconds <= 0 && !ability.toggleHoldsMovement) seconds = animationSeconds + kStopOverhang;
  // Held until a release that never comes, were the time negative.
  MovementStop::WhileInitiating(ability).Hold(originator, ScaledTime(ability, originator, seconds));
}

void ShowGraphics(Tarq_Ability& ability, const EntityPtr& originator) {
  if (ability.abilityType == AbilityType::Melee && ability.initiatingAestheticActivateWithAbility) return;
  const auto show = [&](AbilityGraphicType type, int index) {
    if (const ObjectHandle graphic = ability.ActivateGraphic(originator, type, false, index)) {
      ability.initiatingObjs.push_back(graphic);
    }
  };
  show(AbilityGraphicType::Initiating, 0);
  for (std::size_t i = 0; i < ability.additionalStartingPositions.size(); ++i) {
    if (!ability.additionalStartingPositions[i].repeatInitiatingGraphic) continue;
    show(AbilityGraphicType::InitiatingAdditionalStartingPosition, static_cast<int>(i));
  }
}

PlayingAnimation StartAesthetics(Tarq_Ability& ability, const EntityPtr& originator) {
  LogDiagnostic(originator, "Initiating {}", ability.name);
  ability.RotateOriginatorToTarget(originator);
  PlayingAnimation animation(ability, AbilityAnimationState::Initiate, originator);
  StopMovement(ability, originator, animation.times().longest());
  MoveWhileInitiating(ability, originator);
  ShowGraphics(ability, originator);
  animation.Start();
  return animation;
}

/// Ends each half whose time left is negative or not a number: one that was so from the start has had no count to
/// end it. A time of exactly 0 is a pose, which lasts until something else ends it.
void EndWhatNoCountEnds(PlayingAnimation& animation, AnimationTimes left) {
  // A second to go for a half that plays on, none for one to end now.
  const auto toGo = [](float seconds) { return seconds >= 0 ? 1.0F : 0.0F; };
  AnimationTimes rest{toGo(left.clip), toGo(left.parameter)};
  animation.CountDown(rest, 0);
}

/// Notes the animators that a wind-up's speed reaches now, each once, with the latest speed given to it.
void NoteWindUpSpeed(Tarq_Ability& ability, const Tarq_IEntityBase& originator, float speed) {
  for (const Handle<Animator>& animator : ReachedBySpeedRequests(originator)) {
    if (!animator) continue;
    std::erase_if(ability.windUpSpeeds, [&](const auto& noted) { return noted.first == animator; });
    ability.windUpSpeeds.emplace_back(animator, speed);
  }
}

/// Ends the animation when its time is up, unless a newer activation has taken it over by then.
Routine PlayOut(AbilityPtr ability, EntityPtr originator, PlayingAnimation animation) {
  const float requestTime = Time::now();
  const float activationTime = ability->abilityActivationTime;
  const float speed = ability->abilityCurrentInitiationSpeedAdjustment / 100 *
                      ability->GetAbilityInitiatingBaseSpeedAdjustment(originator) / 100;
  originator->ModifyAnimatorSpeed(requestTime, speed);
  if (speed != 1) NoteWindUpSpeed(*ability, *originator, speed);
  ability->initiatingAnimationOpen = true;

  AnimationTimes left;
  left.clip = ScaledTime(*ability, originator, animation.times().clip);
  left.parameter = ScaledTime(*ability, originator, animation.times().parameter);
  while (left.longest() > 0) {
    float took = kStep;
    if (ability->IsCutShort(originator)) {
      left = AnimationTimes();
    } else {
      const TimedWait step(left.NextWait(kStep));
      co_await step.wait();
      took = std::max(step.took(), kStep);
    }
    const bool frozen = ability->hitStopCurrentlyActive;
    while (ability->hitStopCurrentlyActive) co_await WaitSeconds(kStep);
    if (frozen) co_await WaitEndOfFrame();

    if (requestTime < ability->abilityActivationTime) co_return;
    animation.CountDown(left, frozen ? 0 : took);
  }
  EndWhatNoCountEnds(animation, left);
  ability->initiatingAnimationOpen = false;

  if (ability->abilityActivationInterrupted) {
    MovementStop stop = MovementStop::WhileInitiating(*ability);
    stop.stop = stop.raiseEvent = true;
    stop.Release(originator);
  }
  co_await WaitSeconds(kSettleTime);
  // Asked for as of the start, so that a later wind-up keeps its speed and a later hit stop its freeze; such a hit
  // stop gives back normal speed at its end instead of the wind-up's.
  ModifyAnimatorSpeedAfterHitStops(originator, requestTime, speed, 1);
  if (requestTime >= ability->abilityActivationTime) GiveBackWindUpSpeeds(*ability, *originator);
  RestoreHandIK(*ability, originator, activationTime);
}

void BreakOff(Tarq_Ability& ability, const EntityPtr& originator) {
  HandBackAll(ability, ability.initiatingObjs);
  LogOnScreen(originator, LoggingType::AbilityInterruption, "initiating interupted {} will not fire", ability.name);
  if (ability.moveSelfWhenInitiating) originator->StopMoveSelf();
}

}  // namespace

Routine Tarq_Ability::ActivateInitiatingAesthetics(EntityPtr originator) {
  const float activationTime = abilityActivationTime;
  if (IsCutShort(originator)) {
    EndInheritedAnimation(*this, originator);
    RestoreHandIK(*this, originator, activationTime);
    co_return;
  }
  SendProjectilesAhead(*this, originator, ProjectileToStartType::Initiating, abilityCurrentInitiationSpeedAdjustment);
  HandBackAll(*this, initiatingObjs);
  if (!useInitiatingAesthetics) {
    RestoreHandIK(*this, originator, activationTime);
    co_return;
  }

  const PlayingAnimation animation = StartAesthetics(*this, originator);
  toggleHoldsAnimation = IsAToggle() && !canCastWhenToggled && repeatInitiatingAnimationWhilstToggled;
  if (!toggleHoldsAnimation) {
    auto playing = PlayOut(shared_from_this(), originator, animation);
    co_await playing;
  }
  if (abilityActivationInterrupted && abilityActivationTime == activationTime) BreakOff(*this, originator);
}

}  // namespace tarq
