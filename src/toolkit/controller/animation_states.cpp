/*
 * Starts and ends the clips and animator parameters of the navigation, falling and crosshair
 * states. AnimationOf looks up a state's settings, and ChooseClip may put the equipped weapon's
 * clip in place of the state's own. StartAnimationRunner records the navigation or falling clip it
 * started in navAnimationStateClips, and EndAnimationRunner takes it from there, so that the end
 * matches the start. StartAnimation and EndAnimation do the parallel work for parameters, which a
 * weapon does not replace.
 */
#include <utility>

#include "engine/navigation/navigation_agent.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/clip_group.h"
#include "toolkit/animation/parameter_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

using State = ControllerAnimationState;

/// The settings of one state. Empty for a number that is no state.
struct StateAnimation {
  ClipGroup clip;
  ParameterGroup parameter;
  // Stays false for the crosshair, whose case in AnimationOf fills in only the first two members.
  bool weaponMayOverride = false;
};

// The prefix is pasted into the setting's name: wander reads
// wanderAnimationRunnerEnableWeaponAnimationOverrides, so the owner must have a setting of that
// form for each prefix used.
#define NAVIGATION_ANIMATION(owner, prefix)                                  \
  (StateAnimation{CLIP_GROUP(owner, prefix), PARAMETER_GROUP(owner, prefix), \
                  (owner).prefix##AnimationRunnerEnableWeaponAnimationOverrides})

StateAnimation AnimationOf(const ControllerSettings& settings, State state) {
  // A new state needs a case here or it gets empty groups. MayStart and NeedsTheMesh would treat
  // it as a movement that needs a running agent on the mesh.
  switch (state) {
    case State::CrossHairOverride:
      return {CLIP_GROUP(settings, crossHairOverride), PARAMETER_GROUP(settings, crossHairOverride)};
    case State::AINavWander: return NAVIGATION_ANIMATION(settings, wander);
    case State::AINavMoveToDestination: return NAVIGATION_ANIMATION(settings, toDestination);
    case State::AINavRotateAroundLeft: return NAVIGATION_ANIMATION(settings, rotateAroundLeft);
    case State::AINavRotateAroundRight: return NAVIGATION_ANIMATION(settings, rotateAroundRight);
    case State::AINavMoveBack: return NAVIGATION_ANIMATION(settings, moveBack);
    case State::AINavMoveForward: return NAVIGATION_ANIMATION(settings, moveForward);
    case State::AINavFalling: return NAVIGATION_ANIMATION(settings, aiFall);
  }
  return {};
}

/// The clip that a state plays: its own, or the equipped weapon's in its place.
struct ChosenClip {
  ClipGroup group;
  bool fromWeapon = false;
  Handle<AnimationClip> standsInFor;  // goes on beneath a weapon's clip that covers only part of the body
};

// The answer depends on the weapon and stance at the time of the call, so two calls for one state
// may differ.
ChosenClip ChooseClip(Tarq_Controller& controller, State state) {
  const StateAnimation own = AnimationOf(controller, state);
  const WeaponPtr weapon =
      own.weaponMayOverride && !controller.inIdleMode ? controller.CurrentEquippedWeapon() : nullptr;
  // A state without a clip of its own gets none from the weapon either, since the weapon looks up
  // its replacement by that clip.
  const auto* replacement = weapon && own.clip.clip ? weapon->ConvertClipIntoOverrideClip(own.clip.clip) : nullptr;
  if (replacement == nullptr) return {own.clip, false, nullptr};

  const ClipGroup group{replacement->animationRunnerClip.AnimationClip(), replacement->animationRunnerMask.AvatarMask(),
                        replacement->animationRunnerClipSpeed, replacement->animationRunnerClipDelay};
  // A mask means the weapon's clip covers part of the body, so the state's own clip is passed
  // along. Without a mask nothing needs to go on beneath.
  return {group, true, group.mask ? own.clip.clip : nullptr};
}

bool MayStart(const Tarq_Controller& controller, State state) {
  if (state == State::CrossHairOverride) return true;
  // A fall depends on being in the air and ignores the agent; the movements need an agent that is
  // not stopped, or no agent at all.
  if (state == State::AINavFalling) return controller.meEntity->isInTheAir();
  return !controller.meNavAgent || !controller.meNavAgent->stopped();
}

bool NeedsTheMesh(State state) {
  return state != State::CrossHairOverride && state != State::AINavMoveToDestination && state != State::AINavFalling;
}

}  // namespace

void Tarq_Controller::StartAnimationRunner(ControllerAnimationState state, RunnerHandle animationRunner) {
  if (!animationRunner || !MayStart(*this, state)) return;
  if (NeedsTheMesh(state) && meNavAgent && !meNavAgent->onMesh()) return;

  const ChosenClip chosen = ChooseClip(*this, state);
  const bool aiming = state == State::CrossHairOverride;
  // Repeated calls leave a running clip alone instead of restarting it. The mask is compared too,
  // because the same clip under another mask is a different animation.
  if (!aiming && chosen.group.IsRunningOn(animationRunner) && animationRunner->avatarMask == chosen.group.mask) return;

  // A fall gives way to whatever else is playing, such as the hit that caused it.
  const bool interrupt =
      state != State::AINavFalling || (!chosen.fromWeapon && animationRunner->IsAnimationClipOverrideRunning());
  const bool started = chosen.group.Start(
      animationRunner,
      {.interrupt = interrupt, .blockOverrides = aiming || chosen.fromWeapon, .standsInFor = chosen.standsInFor});
  const auto index = static_cast<std::size_t>(state);
  // Recorded only after a successful start, so a refused one does not displace the clip that still
  // has to be ended.
  if (started && !aiming && index < navAnimationStateClips.size()) navAnimationStateClips[index] = chosen.group.clip;
}

void Tarq_Controller::EndAnimationRunner(ControllerAnimationState state, RunnerHandle animationRunner, float delay) {
  const bool skipBlending = state == State::CrossHairOverride && !IsReloading();
  ClipGroup group = ChooseClip(*this, state).group;
  // A state ends the clip that it played, also when a weapon or the stance changed what it would choose now.
  const auto index = static_cast<std::size_t>(state);
  if (state != State::CrossHairOverride && index < navAnimationStateClips.size() && navAnimationStateClips[index]) {
    // Taking the clip also clears the record, so a second end falls back to the clip chosen now.
    // The other settings of the group come from the present choice in either case.
    group.clip = std::exchange(navAnimationStateClips[index], nullptr);
  }
  group.End(std::move(animationRunner), delay, skipBlending);
}

void Tarq_Controller::StartAnimation(ControllerAnimationState state, Handle<Animator> animator) {
  if (MayStart(*this, state)) AnimationOf(*this, state).parameter.SwitchOn(std::move(animator), meEntity);
}

// Unlike the start, this does not ask MayStart: a fall's parameter must still be switched off
// after landing, when that test would fail.
void Tarq_Controller::EndAnimation(ControllerAnimationState state, Handle<Animator> animator) {
  AnimationOf(*this, state).parameter.SwitchOff(std::move(animator), meEntity);
}

}  // namespace tarq
