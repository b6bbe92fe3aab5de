// A runner's copy of what would show without its clip.

#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/animator_clip_runner_override.h"
#include "toolkit/animation/runner_inputs.h"

namespace tarq {

using namespace runner;

namespace {

constexpr int kFadeSteps = 6;
constexpr float kFadeStepWeight = 0.15F;

/// The seconds into `clip` that match the state's progress.
double TimeInStep(const AnimationClip& clip, const engine::CurrentState& state) {
  const double share = clip.loops() ? std::fmod(state.normalizedTime, 1.0) : state.normalizedTime;
  return clip.length() * (state.speed < 0 ? 1 - share : share);
}

engine::ClipNode CreateClipAt(engine::AnimationGraph& graph, const Handle<AnimationClip>& clip, float speed,
                              double time) {
  engine::ClipNode node = graph.CreateClip(clip);
  node.SetSpeed(speed);
  node.SetTime(time);
  return node;
}

}  // namespace

Routine Tarq_AnimationsRunner::GetCurrentAnimatorAnimation(Clip currentRunningAnimation,
                                                           Mask currentRunningAvatarMask) {
  while (animationGraph.valid() && meAni && meAni->hasClips() && !meAni->currentClip()) co_await WaitNextFrame();
  layerZero = DescribeLayerZero(currentRunningAnimation, currentRunningAvatarMask);
}

Tarq_AnimationsRunner::LayerZero Tarq_AnimationsRunner::DescribeLayerZero(const Clip& runningAnimation,
                                                                          const Mask& runningMask) const {
  if (!meAni || !meAni->hasClips()) return {};
  const Clip base = currentAnimatorAnimationOverride ? currentAnimatorAnimationOverride : meAni->currentClip();
  if (runningAnimation) return {base, runningAnimation, runningMask, std::nullopt};

  const AnimatorClipRunnerOverride* match = GetClipOverrideMatchingCurrentAnimatorAnimation();
  const Clip cover = match != nullptr ? match->animationRunnerClip.AnimationClip() : nullptr;
  if (!cover || cover == animationClip) return {base, nullptr, nullptr, std::nullopt};
  return {base, cover, match->animationRunnerMask.AvatarMask(), match->animationRunnerClipSpeed};
}

engine::GraphNode Tarq_AnimationsRunner::CopyLayerZero() {
  if (!meAni || !layerZero.base) return {};
  const engine::CurrentState state = meAni->currentState();
  const double baseTime = TimeInStep(*layerZero.base, state);
  clipNodeAnimator = CreateClipAt(animationGraph, layerZero.base, state.speed, baseTime);
  if (!layerZero.cover) return clipNodeAnimator;

  const double coverTime = layerZero.overrideSpeed ? TimeInStep(*layerZero.cover, state) : baseTime;
  engine::ClipNode cover =
      CreateClipAt(animationGraph, layerZero.cover, layerZero.overrideSpeed.value_or(state.speed), coverTime);
  if (!layerZero.coverMask) return cover;

  engine::LayerMixerNode layers = animationGraph.CreateLayerMixer(2);
  layers.SetTime(coverTime);  // before it has inputs, which would jump with it
  layers.Connect(0, clipNodeAnimator, 1);
  layers.Connect(1, cover, 1);
  layers.SetMask(1, layerZero.coverMask);
  return layers;
}

bool Tarq_AnimationsRunner::FollowsLayerZero() const {
  return !pauseZeroLayerFollower && animationGraph.playing() && avatarMask && animationLayerMixer.valid() && meAni &&
         meAni->currentClip();
}

Routine Tarq_AnimationsRunner::UpdateZeroLayerMixerWithCurrentAnimatorAnimation() {
  while (true) {
    co_await WaitPhysicsStep();
    if (!FollowsLayerZero()) continue;
    const LayerZero present = DescribeLayerZero();
    if (present == layerZero) {
      clipNodeAnimator.SetSpeed(meAni->currentState().speed);  // a blend changes its pace as it goes
      continue;
    }
    // Only what lies over the animator's clip has changed: the old copy of that clip, beside the new one, would fire
    // each of its events a second time. It holds its pose as it fades.
    const bool sameAnimatorClip = present.base == layerZero.base;
    layerZero = present;

    engine::LayerMixerNode layers = animationLayerMixer;  // a new run replaces the member during the fade
    layers.Connect(kFadingLayer, layers.input(kLayerZeroInput), 1);
    if (sameAnimatorClip) layers.input(kFadingLayer).Pause();
    layers.Connect(kLayerZeroInput, CopyLayerZero(), 1);
    for (int stepsLeft = kFadeSteps - 1; stepsLeft >= 0 && layers.valid(); --stepsLeft) {
      layers.SetWeight(kFadingLayer, kFadeStepWeight * static_cast<float>(stepsLeft));
      co_await WaitSeconds(kBlendStepTime);
    }
    layers.Disconnect(kFadingLayer);
  }
}

}  // namespace tarq
