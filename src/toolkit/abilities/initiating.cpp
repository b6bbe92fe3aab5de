/*
 * Runs the stretch between an ability's activation and its wind-up. StartInitiating fixes the
 * speed, replaces a target that the ability itself carries, waits for a key if asked to, and then
 * hands over to ActivateInitiatingAesthetics. The waits are coroutines that look again each frame
 * and give up once IsCutShort says so. WaitForInitiatingProgress is a separate wait, which lasts
 * until the initiating animation has reached a percentage.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/animator.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kKeyDeafTime = 0.1F;  // seconds, so that the press that activated does not also initiate

bool NeedsTarget(const Tarq_Ability& ability) {
  return ability.activeTravelType() == TravelType::SelectedTarget ||
         ability.startingPosition == StartingPosition::Target;
}

/// Whether the ability has picked up the very object that it is aimed at.
bool CarriesItsTarget(const Tarq_Ability& ability) {
  if (!ability.includeSurroundingObject || !ability.surroundingObjectTarget || !ability.target) return false;
  // Being carried matters only where the target decides the start or the travel; other abilities
  // keep their target.
  if (!NeedsTarget(ability) && ability.activeTravelType() != TravelType::NearestTag) return false;
  // The target may be one of the hit boxes of a fighter that it carries.
  return std::ranges::any_of(ability.surroundingObjects, [&](const ObjectHandle& carried) {
    return carried && ability.target->IsWithin(*carried);
  });
}

bool InitiatingInputGiven(const Tarq_Ability& ability, const EntityPtr& originator) {
  // The keyboard is the player's: a fighter that may not read triggers has no key to give, so it does not wait.
  if (!originator->CanActivateAbilitiesFromTriggers()) return true;
  const auto pressed = [&](AbillityButtonPressType how) {
    return ability.ButtonPressed(originator, AbilityButtonPressState::WaitBeforeInitiating, how);
  };
  // With onKeyPress the press itself counts. With onKeyDown the ability waits for as long as the
  // key is held and goes on once it is not.
  return (ability.onKeyPress && pressed(AbillityButtonPressType::Press)) ||
         (ability.onKeyDown && !pressed(AbillityButtonPressType::Hold));
}

/// Takes over what the originator has selected by now. With nothing selected there is nothing to wait for.
Routine ChangeTarget(AbilityPtr ability, EntityPtr originator) {
  const TravelType travel = ability->activeTravelType();
  if (travel != TravelType::SelectedTarget && travel != TravelType::ToWorld) co_return;
  // An ability that comes before its target skips this and goes straight to EstablishTargets. For
  // others a needed target that is still absent ends the change here, and WaitForInitiatingKey
  // then asks for a new one.
  if (!ability->abilityBeforeTarget) {
    ability->SetAbilityTargets(originator);
    if (NeedsTarget(*ability) && !ability->target) co_return;
  }
  auto targeting = ability->EstablishTargets(originator, false, false);
  co_await targeting;
}

/// Watches an animation, frame after frame, on its way to a percentage.
class ProgressWatch {
 public:
  ProgressWatch(const EntityPtr& originator, Handle<AnimationClip> clip)
      : animator_(originator->animator()), clip_(std::move(clip)) {
    // The runner is needed only for a clip; without one the animator's current state is watched
    // instead.
    if (clip_) runner_ = originator->animationRunner();
  }

  bool StillShortOf(float percentage) {
    // Whatever can no longer be followed counts as arrived, here and in both branches below, so
    // that the wait cannot hang on an animation that is gone.
    if (!animator_ || !animator_->live()) return false;
    return clip_ ? ClipShortOf(percentage) : StateShortOf(percentage);
  }

 private:
  bool ClipShortOf(float percentage) {
    if (!runner_ || !runner_->live() || runner_->animationClip != clip_) return false;
    const float progress = runner_->GetCurrentAnimationProgress();
    // Progress that falls means that the clip has started over. From 95 to 5 the mark at 98 was
    // passed between two looks, and waiting on would cost another round.
    const bool wrapped = progress < std::exchange(last_, progress);
    return !wrapped && progress < percentage;
  }

  bool StateShortOf(float percentage) {
    const engine::CurrentState state = animator_->currentState();
    // A state at speed 0 would never get to the percentage.
    if (state.name.empty() || state.speed == 0) return false;
    const float plays = std::floor(state.normalizedTime);
    // Whole plays are compared only within one state. For a mark of 60, a time of 2.25 is 25
    // percent and waits; 3.05 is a new play, so the mark has been passed. A first look or a change
    // of state just sets the new starting point.
    const bool wrapped = state.name == lastState_ && plays > last_;
    lastState_ = state.name;
    last_ = plays;
    return !wrapped && (state.normalizedTime - plays) * 100 < percentage;
  }

  Handle<Animator> animator_;
  Handle<AnimationClip> clip_;
  RunnerHandle runner_;
  std::string lastState_;
  float last_ = 0;  // the clip's progress, or the state's whole plays
};

}  // namespace

float Tarq_Ability::GetAbilityInitiatingBaseSpeedAdjustment(const EntityPtr& originator) {
  const float base = abilityInitiatingBaseSpeedAdjustment;
  if (!modifyAbilityInitiatingBaseSpeedByStat) return base;
  const PotencyStatModifications& change = abilityInitiatingBaseSpeedStatModification;
  return change.Combine(base, change.ShareOfStat(originator));
}

// Applies the ability's own percentage first and the originator's global one to that result.
float Tarq_Ability::ModifyTimeByInitiatingAdjustments(const EntityPtr& originator, float value) {
  const float atOwnSpeed =
      Tarq_Utilities::ModifyTimeByPercentage(GetAbilityInitiatingBaseSpeedAdjustment(originator), value);
  return Tarq_Utilities::ModifyTimeByPercentage(originator->GetAbilityGlobalInitiationSpeedAdjustment(), atOwnSpeed);
}

// The originator is taken by value because a coroutine may outlive its caller's reference. When
// cut short, it still goes on to the aesthetics, which then end an inherited animation and restore
// the hand IK.
Routine Tarq_Ability::StartInitiating(EntityPtr originator) {
  if (!IsCutShort(originator)) {
    // Noted before any wait, so a change of the originator's speed while a key is awaited does not
    // alter it.
    abilityCurrentInitiationSpeedAdjustment =
        ignoreGlobalInitiatingSpeedAdjustments ? 100 : originator->GetAbilityGlobalInitiationSpeedAdjustment();
    if (CarriesItsTarget(*this)) {
      target = nullptr;
      // The originator's own selection goes as well as the ability's target, before new targets
      // are established.
      originator->RemoveTarget();
      auto targeting = EstablishTargets(originator, false, true);
      co_await targeting;
    }
    if (waitForKeyBeforeInitiating) {
      auto input = WaitForInitiatingKey(originator);
      co_await input;
    }
  }
  // Started without being awaited: this routine ends while the aesthetics play on.
  Tarq_Utilities::RunOnHost(ActivateInitiatingAesthetics(originator));
}

Routine Tarq_Ability::WaitForInitiatingKey(EntityPtr originator) {
  co_await WaitSeconds(kKeyDeafTime);
  co_await WaitSeconds(waitForKeyBeforeInitiatingDelay);
  while (!IsCutShort(originator)) {
    if (InitiatingInputGiven(*this, originator)) {
      if (waitForKeyAllowChangeOfTarget) {
        auto changing = ChangeTarget(shared_from_this(), originator);
        co_await changing;
      }
      // A key press without a needed target does not end the wait. The player is told, and the
      // loop listens again from the next frame.
      if (target || !NeedsTarget(*this) || IsCutShort(originator)) co_return;
      LogOnScreen(originator, LoggingType::AbilityActivation, "Please select new target");
    }
    co_await WaitNextFrame();
  }
}

Routine Tarq_Ability::WaitForInitiatingProgress(EntityPtr originator, float percentage) {
  ProgressWatch watch(originator, initiatingAnimationRunnerClip.AnimationClip());
  while (!IsCutShort(originator) && watch.StillShortOf(percentage)) co_await WaitEndOfFrame();
}

}  // namespace tarq
