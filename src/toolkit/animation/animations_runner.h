#pragma once

#include <optional>

#include "engine/animation/animation_graph.h"
#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Plays one clip at a time over the animator beside it, on the whole body or through a mask, while the animator's
/// state machine runs on beneath. Delays and durations are in seconds.
///
/// "Layer 0" is what would show without that clip. The runner copies it into its graph, to blend with it and to keep it
/// moving outside a mask.
class Tarq_AnimationsRunner : public Script {
 public:
  using Clip = Handle<AnimationClip>;
  using Mask = Handle<BodyMask>;
  using OverrideList = std::vector<AnimatorClipRunnerOverride>;

  SETTINGS_OF(Tarq_AnimationsRunner);
  SETTING(Clip, animationClip);        // the current clip, from its start request until it has ended
  SETTING(Mask, avatarMask);           // absent for the whole body
  SETTING(float, clipProgress, 0.0F);  // percent
  SETTING(bool, Play, false);          // for trying a clip out: the next frame plays animationClip
  SETTING(bool, debugMode, false);     // logs each change of clip

  Tarq_AnimationsRunner();
  ~Tarq_AnimationsRunner() override;

  // Playback

  /// Makes the clip current at once, and plays it after `delay` until it is ended. False when nothing changed: without
  /// a clip, on an inactive object, or when another clip may not be interrupted.
  /// `currentAnimationOverride` is a clip that stands for layer 0 meanwhile.
  bool StartAnimation(Clip animation, float delay = 0, float speed = 1, Mask mask = nullptr,
                      bool interruptCurrentAnimation = true, bool blockOverrides = false, bool skipBlending = false,
                      Clip currentAnimationOverride = nullptr);
  /// Does nothing unless the clip is still current. The blend back begins half a second before `delay` is over.
  void EndAnimation(const Clip& animation, float delay = 0, bool skipBlending = false);
  /// Plays the clip with hand IK off, and ends it after `duration`; 0 stands for one play.
  void PlayAnimation(Clip animation, float delay = 0, float speed = 1, float duration = 0, Mask mask = nullptr,
                     bool interruptCurrentAnimation = true, bool skipBlending = false);
  /// Cuts back to the animator. With `quickStart`, the next clip override does not blend in.
  void InterruptCurrentAnimation(bool quickStart = false);

  bool IsAnimationRunning(const Clip& animation) const;
  /// In percent: 0 until the current clip plays, and from 0 again after each whole play.
  float GetCurrentAnimationProgress() const { return animationClip ? clipProgress : 0; }
  /// Whether the current clip does not loop and has played through, so that it holds its last pose. Its progress has
  /// begun again meanwhile.
  bool ClipHasPlayedThrough() const;
  bool RunnerSpeedIsFrozen() const;

  // Clip overrides: clips that the runner plays by itself in place of some of the animator's own

  /// Replaces those installed by a copy of the list, unless that is empty.
  void AddAnimatorClipOverrides(const OverrideList& clipOverrides);
  void ClearAnimatorClipOverrides();
  bool AnimationIsAClipOverride(const Clip& animation) const { return FindOverridePlaying(animation) != nullptr; }
  bool IsAnimationClipOverrideRunning() const;
  /// Null when there is none.
  const AnimatorClipRunnerOverride* GetClipOverrideMatchingCurrentAnimatorAnimation() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// What layer 0 shows: the animator's clip, and maybe another over all or part of it.
  struct LayerZero {
    Clip base;
    Clip cover;
    Mask coverMask;
    std::optional<float> overrideSpeed;  // of a cover that is a clip override; any other goes at the animator's pace

    const Clip& topClip() const { return cover ? cover : base; }
    bool operator==(const LayerZero&) const = default;
  };

  // Requests
  Routine RunAndStopAnimation(Clip animation, float delay, float speed, float duration, Mask mask, bool skipBlending);
  void PauseIK();
  void ResumeIK();
  void CancelRoutines();
  /// Forgets the current clip, and lets the animator show again.
  void BecomeIdle();
  /// Whether the current clip plays or is on its way.
  bool HasRun() const { return aniRunRoutine.running() || animationGraph.playing(); }
  void SyncSpeedWithAnimator();
  void RecordAnimationClipProgress();

  // The graph of a run
  Routine RunAnimation(Clip animation, float delay, float speed, Clip currentRunningAnimation, Mask currentAvatarMask,
                       bool skipBlending);
  Routine StopAnimation(float delay, bool skipBlending);
  void CreateGraph();
  void ConnectOutput();
  void ConnectClip(const Clip& animation, float speed);
  void SetClipWeight(float weight);
  void ContinueWithOverride(const AnimatorClipRunnerOverride& clipOverride);
  void DestroyOldGraphs();

  // Layer 0
  Routine GetCurrentAnimatorAnimation(Clip currentRunningAnimation, Mask currentRunningAvatarMask);
  Routine UpdateZeroLayerMixerWithCurrentAnimatorAnimation();
  LayerZero DescribeLayerZero(const Clip& runningAnimation = nullptr, const Mask& runningMask = nullptr) const;
  /// A new node that shows `layerZero`, in step with the animator.
  engine::GraphNode CopyLayerZero();
  bool FollowsLayerZero() const;

  // Clip overrides
  void AnimatorClipOverrideHandler();
  const AnimatorClipRunnerOverride* FindOverridePlaying(const Clip& animation) const;

  Handle<Animator> meAni;
  EntityPtr tarqEntity;
  float lastRunTime = 0;
  bool runIsWaiting = false;        // the current clip is not in the graph yet
  std::optional<float> ikPausedAt;  // the game time of the request that switched hand IK off
  Clip playedWithIkOff;             // the clip that a play holds hand IK off for, until its time is up or it is ended

  OverrideList AnimatorClipRunnerOverrides;
  bool blockRunnerOverrides = false;
  bool quickStartNextClipOverride = false;
  Clip currentAnimatorAnimationOverride;

  engine::AnimationGraph animationGraph;
  std::vector<engine::AnimationGraph> oldAnimationGraphs;  // they show until the new one plays
  engine::MixerNode mixerNode;                             // layer 0, and the clip or the layer mixer
  engine::LayerMixerNode animationLayerMixer;              // layer 0, a fading layer 0, and the clip under its mask
  engine::ClipNode clipNode;
  engine::ClipNode clipNodeAnimator;  // the animator's clip in the newest copy of layer 0
  LayerZero layerZero;
  bool pauseZeroLayerFollower = true;

  // A new request cancels the one before it, so there is at most one of each.
  RoutineHandle aniRunRoutine;
  RoutineHandle aniStopRoutine;
  RoutineHandle aniRunStopRoutine;
  RoutineHandle zeroLayerFollower;
};

}  // namespace tarq
