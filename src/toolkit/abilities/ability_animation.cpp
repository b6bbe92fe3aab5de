/*
 * Plays an ability's animation for one of its states on the runners and animators set for it, and
 * ends it once its time is up or on demand. SettingsOf picks the group of settings that belongs to
 * the state. PlayingAnimation reads the times and gathers the targets once, then starts and ends
 * them through the ability, whose own methods look the settings up again and hand over to the clip
 * or the parameter group. The clip and the parameter run on separate times, so one half may end
 * while the other plays on.
 */
#include "toolkit/abilities/ability_animation.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animation_targets.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/clip_group.h"
#include "toolkit/animation/parameter_group.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kRestartProgress = 90;  // percent of the clip from which a held ability may start it anew

/// A view of the settings of one animation state.
struct StateSettings {
  ClipGroup clip;
  ParameterGroup parameter;
  AnimationTargets runners;
  AnimationTargets animators;
  AnimationTimes durations;
};

#define STATE_GROUPS(owner, prefix)                                                         \
  CLIP_GROUP(owner, prefix), PARAMETER_GROUP(owner, prefix), RUNNER_TARGETS(owner, prefix), \
      ANIMATOR_TARGETS(owner, prefix)
// The prefix is pasted onto the field names, so initiating reads
// initiatingAnimationRunnerClipDuration and initiatingAnimatorDuration. The values must stay in
// the order of StateSettings' members, which they fill by position.
#define TIMED_STATE(owner, prefix)            \
  (StateSettings{STATE_GROUPS(owner, prefix), \
                 {(owner).prefix##AnimationRunnerClipDuration, (owner).prefix##AnimatorDuration}})

StateSettings SettingsOf(const Tarq_Ability& ability, AbilityAnimationState state) {
  switch (state) {
    case AbilityAnimationState::Preparation: return {STATE_GROUPS(ability, preparing), {}};
    case AbilityAnimationState::Initiate: return TIMED_STATE(ability, initiating);
    case AbilityAnimationState::ScrollActivate: return TIMED_STATE(ability, scrollAbility);
    case AbilityAnimationState::ScrollDeactivate: return TIMED_STATE(ability, scrollAbilityDeactivate);
    case AbilityAnimationState::Reload: return {STATE_GROUPS(ability, reloadAbility), {}};
  }
  return {};
}

}  // namespace

// With 0.4 left for the clip, 1.0 for the parameter and a step of 0.5, this gives 0.4. Once the
// clip is at 0 and the parameter at 0.6, the longer time counts and the step of 0.5 is the limit.
// When both are over the result is not positive.
float AnimationTimes::NextWait(float step) const {
  const float shortest = std::min(clip, parameter);
  return std::min(shortest > 0 ? shortest : longest(), step);
}

PlayingAnimation::PlayingAnimation(Tarq_Ability& ability, AbilityAnimationState state, const EntityPtr& originator)
    : ability_(ability), state_(state) {
  const StateSettings settings = SettingsOf(ability, state);
  // The delay is part of the clip's time: a delay of 0.2 and a duration of 1.5 give 1.7. Without a
  // clip the delay alone remains.
  times_.clip = settings.clip.delay;
  if (settings.clip.clip) {
    times_.clip += settings.durations.clip;
    runners_ = settings.runners.Runners(originator, &ability);
  }
  if (!settings.parameter.name.empty()) {
    times_.parameter = settings.durations.parameter;
    animators_ = settings.animators.Animators(originator, &ability);
  }
}

void PlayingAnimation::Start() const {
  for (const RunnerHandle& runner : runners_) ability_.StartAnimationRunner(state_, runner);
  for (const Handle<Animator>& animator : animators_) ability_.StartAnimation(state_, animator);
}

void PlayingAnimation::CountDown(AnimationTimes& left, float step) {
  left = {left.clip - step, left.parameter - step};
  // A half that is over sinks further below zero with later steps, which is harmless because its
  // list is already empty.
  EndWhatIsOver(left);
}

void PlayingAnimation::LetGo() {
  runners_.clear();
  animators_.clear();
}

void PlayingAnimation::EndWhatIsOver(AnimationTimes left) {
  if (left.clip <= 0) {
    // The list is emptied before the first runner is ended, so a repeated call finds nothing to
    // end twice.
    for (const RunnerHandle& runner : std::exchange(runners_, {})) ability_.EndAnimationRunner(state_, runner, 0);
  }
  if (left.parameter <= 0) {
    for (const Handle<Animator>& animator : std::exchange(animators_, {})) ability_.EndAnimation(state_, animator);
  }
}

HandsOnAnimation::HandsOnAnimation(Tarq_Ability& ability, AbilityAnimationState state, const EntityPtr& originator)
    : PlayingAnimation(ability, state, originator), originator_(originator), requestTime_(Time::now()) {
  Tarq_Utilities::RunOnHost(originator_->ToggleIK(requestTime_, false, 0));
  Start();
}

HandsOnAnimation::~HandsOnAnimation() {
  // With the originator's object gone or the world closing, neither the animation is ended nor IK
  // switched back on.
  if (!originator_->gameObject() || World::Current().closing()) return;
  End();
  Tarq_Utilities::RunOnHost(originator_->ToggleIK(requestTime_, true, 0));
}

void Tarq_Ability::StartAnimationRunner(AbilityAnimationState state, RunnerHandle animationRunner) {
  const ClipGroup clip = SettingsOf(*this, state).clip;
  const bool initiating = state == AbilityAnimationState::Initiate;

  // Rapid fire would otherwise show nothing but the first frames of its clip.
  const bool rapidFire = initiating && onKeyDown && tempAbilityActivationIntervalAdjustment < 0;
  // A clip at 60 percent is left to run on, while one at 95 percent is started again.
  if (rapidFire && clip.IsRunningOn(animationRunner) && !animationRunner->ClipHasPlayedThrough() &&
      animationRunner->GetCurrentAnimationProgress() < kRestartProgress) {
    return;
  }

  // Only the first animation of an activation counts: with a prepareTime above 0 that is the
  // preparing one, and initiating then blends even when forced.
  const bool opensActivation = state == AbilityAnimationState::Preparation || (initiating && prepareTime == 0);
  ClipStart how;
  how.blockOverrides = true;
  how.skipBlending = forceActivation && opensActivation;
  clip.Start(animationRunner, how);
}

void Tarq_Ability::EndAnimationRunner(AbilityAnimationState state, RunnerHandle animationRunner, float delay) {
  SettingsOf(*this, state).clip.End(animationRunner, delay);
}

void Tarq_Ability::StartAnimation(AbilityAnimationState state, Handle<Animator> animator) {
  // A graphic that waits out its delay takes the value with it when it appears.
  SettingsOf(*this, state).parameter.SwitchOnEvenIfHidden(animator);
}

void Tarq_Ability::EndAnimation(AbilityAnimationState state, Handle<Animator> animator) {
  SettingsOf(*this, state).parameter.SwitchOff(animator);
}

}  // namespace tarq
