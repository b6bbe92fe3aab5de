// How a runner builds the graph of a run, and blends into and out of it.

#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/animator_clip_runner_override.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/animation/runner_inputs.h"
#include "toolkit/entity/entity.h"

namespace tarq {

using namespace runner;

namespace {

constexpr float kCloseRuns = 0.1F;    // seconds between runs below which the second is held back
constexpr float kRunSpacing = 0.07F;  // seconds
constexpr float kStopLead = 0.5F;     // seconds by which the blend back begins before its delay is over
constexpr int kBlendSteps = 18;
constexpr float kBlendStepWeight = 0.05F;

std::string_view NameOf(const Handle<AnimationClip>& clip) { return clip ? clip->name() : std::string_view(); }

}  // namespace

Routine Tarq_AnimationsRunner::RunAnimation(Clip animation, float delay, float speed, Clip currentRunningAnimation,
                                            Mask currentAvatarMask, bool skipBlending) {
  if (Time::now() - lastRunTime < kCloseRuns) co_await WaitSeconds(kRunSpacing);
  lastRunTime = Time::now();
  if (delay > 0) co_await WaitSeconds(delay);

  CreateGraph();
  auto lookingAtLayerZero = GetCurrentAnimatorAnimation(currentRunningAnimation, currentAvatarMask);
  co_await lookingAtLayerZero;
  if (!animation) {
    BecomeIdle();
    co_return;
  }
  if (debugMode) {
    Log::Info("From: {}", NameOf(layerZero.topClip()));
    Log::Info("To: {}", NameOf(animation));
  }
  ConnectOutput();
  ConnectClip(animation, speed);
  animationGraph.Play();
  runIsWaiting = false;
  DestroyOldGraphs();

  if (skipBlending || !AnimationIsAClipOverride(animation)) co_return;
  for (int step = 1; step <= kBlendSteps; ++step) {
    SetClipWeight(kBlendStepWeight * static_cast<float>(step));
    co_await WaitSeconds(kBlendStepTime);
  }
  SetClipWeight(1);
}

Routine Tarq_AnimationsRunner::StopAnimation(float delay, bool skipBlending) {
  co_await WaitSeconds(delay - kStopLead);
  // The run may still be blending in, or still be held back: one that woke during the blend back would show the
  // ended clip, and fire its events, before the blend took it away.
  aniRunRoutine.Stop();
  // A played clip ended before its time gives hand IK back now, as one whose time is up does.
  if (playedWithIkOff && playedWithIkOff == animationClip) {
    playedWithIkOff = nullptr;
    ResumeIK();
  }
  blockRunnerOverrides = false;
  pauseZeroLayerFollower = true;
  auto lookingAtLayerZero = GetCurrentAnimatorAnimation(nullptr, nullptr);
  co_await lookingAtLayerZero;

  const Clip endClip = animationGraph.valid() ? layerZero.topClip() : nullptr;
  if (endClip) {
    mixerNode.Connect(kLayerZeroInput, CopyLayerZero(), 0);
    for (int step = 1; !skipBlending && step <= kBlendSteps; ++step) {
      SetClipWeight(1 - kBlendStepWeight * static_cast<float>(step));
      co_await WaitSeconds(kBlendStepTime);
    }
  }

  pauseZeroLayerFollower = false;
  const AnimatorClipRunnerOverride* clipOverride = animationGraph.playing() ? FindOverridePlaying(endClip) : nullptr;
  if (clipOverride != nullptr) {
    ContinueWithOverride(*clipOverride);
  } else {
    BecomeIdle();
  }
}

void Tarq_AnimationsRunner::CreateGraph() {
  pauseZeroLayerFollower = true;
  oldAnimationGraphs.push_back(animationGraph);
  animationGraph = engine::AnimationGraph::Create("Tarq_Animation", meAni);
  mixerNode = {};
  animationLayerMixer = {};
  clipNode = {};
}

void Tarq_AnimationsRunner::ConnectOutput() {
  std::shared_ptr<engine::AnimationJob> ikJob;
  if (const Handle<Tarq_IKController> ikController = tarqEntity ? tarqEntity->ikController() : nullptr) {
    ikJob = std::make_shared<Tarq_IKController::Tarq_AnimationsRunnerIKJob>(ikController->GetAnimationRunnerIKJob());
  }
  mixerNode = animationGraph.CreateMixer(2);
  mixerNode.Connect(kLayerZeroInput, CopyLayerZero(), 0);
  engine::MixerNode ikScriptNode = animationGraph.CreateScript(std::move(ikJob));
  ikScriptNode.Connect(0, mixerNode, 1);
  animationGraph.SetSource(ikScriptNode);
}

void Tarq_AnimationsRunner::ConnectClip(const Clip& animation, float speed) {
  clipNode = animationGraph.CreateClip(animation);
  clipNode.SetSpeed(speed);
  if (avatarMask) {
    animationLayerMixer = animationGraph.CreateLayerMixer(3);
    animationLayerMixer.Connect(kLayerZeroInput, CopyLayerZero(), 1);
    animationLayerMixer.Connect(kMaskedClipLayer, clipNode, 1);
    animationLayerMixer.SetMask(kMaskedClipLayer, avatarMask);
    mixerNode.Connect(kClipInput, animationLayerMixer, 1);
    pauseZeroLayerFollower = false;
  } else {
    mixerNode.Connect(kClipInput, clipNode, 1);
  }
  SetClipWeight(1);
}

// A masked run's layer mixer carries a copy of layer 0 of its own, so it fades only the masked layer over that: a
// second copy raised beside it would fire each of the animator's events twice.
void Tarq_AnimationsRunner::SetClipWeight(float weight) {
  const bool masked = avatarMask && animationLayerMixer.valid();
  animationLayerMixer.SetWeight(kMaskedClipLayer, masked ? weight : 1);
  mixerNode.SetWeight(kLayerZeroInput, masked ? 0 : 1 - weight);
  mixerNode.SetWeight(kClipInput, masked ? 1 : weight);
}

// The override, which has been blended in as layer 0, becomes the clip of the run. The body outside its mask then
// follows the animator as it does in any masked run.
void Tarq_AnimationsRunner::ContinueWithOverride(const AnimatorClipRunnerOverride& clipOverride) {
  aniRunRoutine.Stop();
  runIsWaiting = false;
  animationClip = clipOverride.animationRunnerClip.AnimationClip();
  avatarMask = clipOverride.animationRunnerMask.AvatarMask();
  currentAnimatorAnimationOverride = nullptr;
  clipProgress = 0;
  blockRunnerOverrides = false;

  const double timeReached = mixerNode.input(kLayerZeroInput).time();
  layerZero = DescribeLayerZero();
  ConnectClip(animationClip, clipOverride.animationRunnerClipSpeed);
  clipNode.SetTime(timeReached);
}

void Tarq_AnimationsRunner::DestroyOldGraphs() {
  for (engine::AnimationGraph& graph : oldAnimationGraphs) graph.Destroy();
  oldAnimationGraphs.clear();
}

}  // namespace tarq
