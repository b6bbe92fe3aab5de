#include <utility>

#include "engine/core/guard.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/clip_group.h"
#include "toolkit/animation/parameter_group.h"
#include "toolkit/entity/entity.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using AnimationState = Tarq_StateManager::StateManagerAnimationState;

constexpr float kMovementStopDuration = 0.5F;  // seconds; renewed in every frame at zero health

ParameterGroup ParameterFor(const Tarq_StateManager& owner, AnimationState state) {
  return state == AnimationState::ZeroHealth ? PARAMETER_GROUP(owner, zeroHealthAnimation) : ParameterGroup{};
}

ClipGroup ClipFor(const Tarq_StateManager& owner, AnimationState state) {
  return state == AnimationState::ZeroHealth ? CLIP_GROUP(owner, zeroHealth) : ClipGroup{};
}

}  // namespace

Routine Tarq_StateManager::ZeroHealthManager() {
  const EntityPtr entity = meEntity();
  if (stopMovementOnZeroHealth) {
    StartRoutine(StopMovementFor(kMovementStopDuration, stopMovementOnZeroHealthFreezePosition,
                                 stopMovementOnZeroHealthDisableComponents));
  }
  entity->ClearAINavigation();
  if (std::exchange(entityZeroHealthReached, true)) {
    StartAndStopAnimationRunner(AnimationState::ZeroHealth, entity->animationRunner());
    co_return;
  }

  entity->InterruptAbilityActivation();
  entity->ToggleAbilityActivation(false);
  ignoreAbilityCollision = true;
  if (swapModelOnZeroHealth) SwapModel();
  if (disableEntityOnZeroHealth) DisableEntity();

  StartAnimation(AnimationState::ZeroHealth, entity->animator());
  StartAndStopAnimationRunner(AnimationState::ZeroHealth, entity->animationRunner());
  // Also when a reload stops this routine, but not when the entity is switched off, nor when it got up and fell again
  // meanwhile: that fall's parameter lasts its own time.
  const int fall = ++falls_;
  const engine::ScopeExit getUp([&] {
    if (live() && fall == falls_) EndAnimation(AnimationState::ZeroHealth, entity->animator());
  });
  co_await WaitSeconds(zeroHealthAnimationAnimatorDuration);
}

void Tarq_StateManager::LeaveZeroHealth() {
  if (!std::exchange(entityZeroHealthReached, false)) return;
  // Up again before its switching off came due, the entity stays, with its controller on. The bars that the fall
  // set are lifted, but one that an effect still running sets too is left to that effect's end.
  CallOffDisableEntity();
  // The fall's clip may be set to last long, to keep the body down.
  CLIP_GROUP(*this, zeroHealth).End(meEntity()->animationRunner());
  if (!FlagHeldByAnEffect(object(), "ToggleAbilityActivation", false)) meEntity()->ToggleAbilityActivation(true);
  if (!FlagHeldByAnEffect(object(), "ToggleIgnoreAbilityCollision", true)) ignoreAbilityCollision = false;
}

void Tarq_StateManager::SwapModel() {
  const ObjectHandle living = swapModelToDisable.GameObject();
  if (IsActive(living)) living->SetActive(false);
  const ObjectHandle fallen = swapModelToEnable.GameObject();
  if (fallen && fallen->IsWithin(object())) fallen->SetActive(true);
}

void Tarq_StateManager::UndoModelSwap() {
  if (!entityZeroHealthReached || !swapModelOnZeroHealth) return;
  if (const ObjectHandle living = swapModelToDisable.GameObject()) living->SetActive(true);
  const ObjectHandle fallen = swapModelToEnable.GameObject();
  if (fallen && fallen->IsWithin(object())) fallen->SetActive(false);
}

void Tarq_StateManager::StartAnimation(StateManagerAnimationState state, Handle<Animator> animator) {
  ParameterFor(*this, state).SwitchOn(std::move(animator));
}

void Tarq_StateManager::EndAnimation(StateManagerAnimationState state, Handle<Animator> animator) {
  ParameterFor(*this, state).SwitchOff(std::move(animator));
}

void Tarq_StateManager::StartAndStopAnimationRunner(StateManagerAnimationState state, RunnerHandle animationRunner) {
  const ClipGroup clip = ClipFor(*this, state);
  // A clip is current from its start on, and runs once its delay is over: played again meanwhile, it would begin its
  // wait afresh in every frame and never run.
  const bool underWay = clip.clip && animationRunner && animationRunner->animationClip == clip.clip;
  if (!underWay) clip.Play(std::move(animationRunner), zeroHealthAnimationRunnerClipDuration);
}

void Tarq_StateManager::StartAnimationRunner(StateManagerAnimationState state, RunnerHandle animationRunner) {
  ClipStart how;
  how.blockOverrides = true;
  ClipFor(*this, state).Start(std::move(animationRunner), how);
}

void Tarq_StateManager::EndAnimationRunner(StateManagerAnimationState state, RunnerHandle animationRunner) {
  ClipFor(*this, state).End(std::move(animationRunner), zeroHealthAnimationRunnerClipDuration);
}

}  // namespace tarq
