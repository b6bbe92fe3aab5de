#include "toolkit/animation/animations_runner.h"

#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/body_mask.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "toolkit/animation/animator_clip_runner_override.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kIKReturnDelay = 0.4F;  // seconds
constexpr float kFrozenSpeed = 0.3F;

/// Seconds for one play. A clip held at speed 0 is timed as if it ran at 1, so that whoever waits for it goes on.
float PlayTime(const AnimationClip& clip, float speed) {
  return speed == 0 ? clip.length() : clip.length() / std::abs(speed);
}

}  // namespace

REGISTER_COMPONENT(Tarq_AnimationsRunner);

Tarq_AnimationsRunner::Tarq_AnimationsRunner() = default;
Tarq_AnimationsRunner::~Tarq_AnimationsRunner() = default;

void Tarq_AnimationsRunner::OnCreate() {
  // A copy of a runner that was playing comes with its clip, which no run of its own would play or end.
  if (!Play) BecomeIdle();
  tarqEntity = Tarq_Utilities::GetStaticTarqEntity(object());
  meAni = object().GetComponent<Animator>();
  if (!meAni) {
    Log::Error(
        "Animator not found on object. Please add one to the object to play animation clips using Tarq's Animation "
        "Runner");
  }
}

void Tarq_AnimationsRunner::OnEnable() {
  zeroLayerFollower = StartRoutine(UpdateZeroLayerMixerWithCurrentAnimatorAnimation());
  ResumeIK();
}

void Tarq_AnimationsRunner::OnFrame() {
  AnimatorClipOverrideHandler();
  SyncSpeedWithAnimator();
  RecordAnimationClipProgress();
  if (std::exchange(Play, false)) PlayAnimation(animationClip);
}

void Tarq_AnimationsRunner::OnDisable() {
  zeroLayerFollower.Stop();
  CancelRoutines();
  // A graphic's runner switches off the hand IK of the entity that carries it, which outlives the graphic: the played
  // clip cut short here can no longer bring it back.
  ResumeIK();
  BecomeIdle();
  animationGraph.Destroy();
}

// A runner that is only disabled can still have been asked to play.
void Tarq_AnimationsRunner::OnDestroy() {
  DestroyOldGraphs();
  animationGraph.Destroy();
}

bool Tarq_AnimationsRunner::StartAnimation(Clip animation, float delay, float speed, Mask mask,
                                           bool interruptCurrentAnimation, bool blockOverrides, bool skipBlending,
                                           Clip currentAnimationOverride) {
  if (!animation || !object().activeInHierarchy()) return false;
  if (!interruptCurrentAnimation && animationGraph.valid() && animationClip) return false;
  // Layer 0 keeps the clip before this one only where that showed.
  const bool previousShows = HasRun();
  aniRunRoutine.Stop();
  aniStopRoutine.Stop();

  const Clip previousClip = std::exchange(animationClip, animation);
  const Mask previousMask = std::exchange(avatarMask, std::move(mask));
  currentAnimatorAnimationOverride = std::move(currentAnimationOverride);
  clipProgress = 0;
  blockRunnerOverrides = blockOverrides;
  quickStartNextClipOverride = false;
  runIsWaiting = true;
  aniRunRoutine = StartRoutine(RunAnimation(animation, delay, speed, previousShows ? previousClip : nullptr,
                                            previousShows ? previousMask : nullptr, skipBlending));
  return true;
}

void Tarq_AnimationsRunner::EndAnimation(const Clip& animation, float delay, bool skipBlending) {
  if (!animation || animation != animationClip) return;
  aniStopRoutine.Stop();
  aniStopRoutine = StartRoutine(StopAnimation(delay, skipBlending));
}

void Tarq_AnimationsRunner::PlayAnimation(Clip animation, float delay, float speed, float duration, Mask mask,
                                          bool interruptCurrentAnimation, bool skipBlending) {
  if (!animation || (!interruptCurrentAnimation && animationGraph.playing())) return;
  aniRunStopRoutine.Stop();
  aniRunStopRoutine =
      StartRoutine(RunAndStopAnimation(std::move(animation), delay, speed, duration, std::move(mask), skipBlending));
}

Routine Tarq_AnimationsRunner::RunAndStopAnimation(Clip animation, float delay, float speed, float duration, Mask mask,
                                                   bool skipBlending) {
  PauseIK();
  StartAnimation(animation, delay, speed, mask, true, false, skipBlending);
  playedWithIkOff = animation;
  const float playTime = duration != 0 ? duration : PlayTime(*animation, speed);
  co_await WaitSeconds(playTime + delay);
  // A looping clip would begin its next lap under the blend back, and fire that lap's events. Held where its one play
  // ended, it fades out still.
  if (duration == 0 && animation->loops() && !runIsWaiting && animationClip == animation &&
      clipNode.clip() == animation) {
    clipNode.Pause();
  }
  EndAnimation(animation);
  ResumeIK();
}

void Tarq_AnimationsRunner::PauseIK() {
  ikPausedAt = Time::now();
  if (tarqEntity) StartRoutine(tarqEntity->ToggleIK(Time::now(), false, 0));
}

// The request bears the time of the pause, so it gives way to any made since. It waits on the shared host: the pause
// is forgotten by then, and a switch-off of this object must not cut the return short.
void Tarq_AnimationsRunner::ResumeIK() {
  const std::optional<float> requestTime = std::exchange(ikPausedAt, std::nullopt);
  if (requestTime && tarqEntity) Tarq_Utilities::RunOnHost(tarqEntity->ToggleIK(*requestTime, true, kIKReturnDelay));
}

void Tarq_AnimationsRunner::InterruptCurrentAnimation(bool quickStart) {
  const bool handsOverToOverride = quickStart && animationGraph.playing() && !AnimatorClipRunnerOverrides.empty();
  BecomeIdle();
  if (handsOverToOverride) {
    quickStartNextClipOverride = true;
    return;
  }
  CancelRoutines();
  ResumeIK();
}

void Tarq_AnimationsRunner::CancelRoutines() {
  aniRunRoutine.Stop();
  aniStopRoutine.Stop();
  aniRunStopRoutine.Stop();
}

void Tarq_AnimationsRunner::BecomeIdle() {
  // A run that started after its clip was forgotten could never be ended.
  aniRunRoutine.Stop();
  runIsWaiting = false;
  animationGraph.Stop();
  DestroyOldGraphs();
  animationClip = nullptr;
  avatarMask = nullptr;
  currentAnimatorAnimationOverride = nullptr;
  clipProgress = 0;
  blockRunnerOverrides = false;
}

bool Tarq_AnimationsRunner::IsAnimationRunning(const Clip& animation) const {
  return animation && animationGraph.valid() && animation == animationClip;
}

bool Tarq_AnimationsRunner::RunnerSpeedIsFrozen() const {
  const engine::MixerNode& node = avatarMask ? animationLayerMixer : mixerNode;
  return animationGraph.playing() && node.valid() && node.speed() <= kFrozenSpeed;
}

// Speeds multiply downwards, so a masked clip, which lies below both mixers, follows the square.
void Tarq_AnimationsRunner::SyncSpeedWithAnimator() {
  if (!animationGraph.playing() || !meAni) return;
  // Read as the animator reads it for its own clips, which never run backwards.
  const float speed = meAni->speed > 0 && std::isfinite(meAni->speed) ? meAni->speed : 0;
  animationLayerMixer.SetSpeed(speed);
  mixerNode.SetSpeed(speed);
}

bool Tarq_AnimationsRunner::ClipHasPlayedThrough() const {
  if (!animationClip || runIsWaiting || !animationGraph.playing()) return false;
  const engine::MixerNode& timingNode = avatarMask ? animationLayerMixer : mixerNode;
  const Clip clip = clipNode.clip();
  return timingNode.valid() && clip && !clip->loops() && timingNode.time() >= PlayTime(*clip, clipNode.speed());
}

void Tarq_AnimationsRunner::RecordAnimationClipProgress() {
  if (runIsWaiting || !animationGraph.playing()) return;
  const engine::MixerNode& timingNode = avatarMask ? animationLayerMixer : mixerNode;
  const Clip clip = clipNode.clip();
  if (!timingNode.valid() || !clip) return;
  const float playTime = PlayTime(*clip, clipNode.speed());
  clipProgress = playTime > 0 ? static_cast<float>(std::fmod(timingNode.time() / playTime * 100, 100)) : 100;
}

}  // namespace tarq
