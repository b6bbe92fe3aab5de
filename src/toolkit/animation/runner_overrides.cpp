// The clips that a runner plays by itself in place of some of the animator's own.

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/animator_clip_runner_override.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"

namespace tarq {

namespace {

// While the player steers, states come and go quickly. One is replaced only after this share of its length.
constexpr float kSettledStateTime = 0.08F;

bool Replaces(const AnimatorClipRunnerOverride& clipOverride, const std::string& clipName) {
  return std::ranges::any_of(clipOverride.animatorClipNamesToOverride, [&](const std::string& name) {
    return clipOverride.exactNameRequired ? clipName == name : clipName.find(name) != std::string::npos;
  });
}

}  // namespace

void Tarq_AnimationsRunner::AddAnimatorClipOverrides(const OverrideList& clipOverrides) {
  if (clipOverrides.empty()) return;
  // The clip of an override that is no longer installed would pass for someone else's run, and play for ever.
  const bool overrideWasCurrent = AnimationIsAClipOverride(animationClip);
  AnimatorClipRunnerOverrides = clipOverrides;
  if (overrideWasCurrent && !AnimationIsAClipOverride(animationClip)) BecomeIdle();
}

void Tarq_AnimationsRunner::ClearAnimatorClipOverrides() {
  if (AnimationIsAClipOverride(animationClip)) BecomeIdle();
  AnimatorClipRunnerOverrides.clear();
}

bool Tarq_AnimationsRunner::IsAnimationClipOverrideRunning() const {
  return animationGraph.valid() && AnimationIsAClipOverride(animationClip);
}

const AnimatorClipRunnerOverride* Tarq_AnimationsRunner::FindOverridePlaying(const Clip& animation) const {
  if (!animation) return nullptr;
  for (const AnimatorClipRunnerOverride& each : AnimatorClipRunnerOverrides) {
    if (each.animationRunnerClip.AnimationClip() == animation) return &each;
  }
  return nullptr;
}

const AnimatorClipRunnerOverride* Tarq_AnimationsRunner::GetClipOverrideMatchingCurrentAnimatorAnimation() const {
  if (currentAnimatorAnimationOverride || blockRunnerOverrides || !meAni) return nullptr;
  const Clip current = meAni->currentClip();
  if (!current) return nullptr;
  for (const AnimatorClipRunnerOverride& each : AnimatorClipRunnerOverrides) {
    if (Replaces(each, current->name()) && each.animationRunnerClip.AnimationClip()) return &each;
  }
  return nullptr;
}

void Tarq_AnimationsRunner::AnimatorClipOverrideHandler() {
  if (AnimatorClipRunnerOverrides.empty() || blockRunnerOverrides || !meAni) return;
  const engine::CurrentState state = meAni->currentState();
  if (!state.clip) return;
  const bool quickStart = quickStartNextClipOverride;
  // The keyboard is the player's: a fighter that may not read triggers does not wait on the player's keys, also
  // while its controller is off, under a stun say.
  const auto playerInputHeld = [this] {
    return tarqEntity->inputManager().AnyKey() && Tarq_Controller::ActsForThePlayer(*tarqEntity);
  };
  if (!quickStart && state.normalizedTime < kSettledStateTime && playerInputHeld()) return;

  const AnimatorClipRunnerOverride* match = GetClipOverrideMatchingCurrentAnimatorAnimation();
  if (match == nullptr) {
    if (AnimationIsAClipOverride(animationClip)) BecomeIdle();
    return;
  }
  const Clip clip = match->animationRunnerClip.AnimationClip();
  const Mask mask = match->animationRunnerMask.AvatarMask();
  const bool alreadyRuns = animationClip == clip && avatarMask == mask;
  const bool someoneElseRuns = animationClip && !AnimationIsAClipOverride(animationClip) && HasRun();
  if (alreadyRuns || someoneElseRuns) return;
  StartAnimation(clip, match->animationRunnerClipDelay, match->animationRunnerClipSpeed, mask, true, false, quickStart);
}

}  // namespace tarq
