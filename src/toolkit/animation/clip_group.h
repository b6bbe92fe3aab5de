#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// How a clip takes over a runner.
struct ClipStart {
  bool interrupt = true;        // otherwise it gives way to a clip that is playing
  bool blockOverrides = false;  // keeps the weapon's clip overrides off while it plays
  bool skipBlending = false;
  Handle<AnimationClip> standsInFor;  // the clip that it replaces, when it is itself an override
};

/// A view of the settings that describe one clip for an animation runner. Without a clip or a runner nothing happens.
struct ClipGroup {
  Handle<AnimationClip> clip;
  Handle<BodyMask> mask;  // absent for the whole body
  float speed = 1.0F;
  float delay = 0.0F;  // seconds

  /// Runs until it is ended. False when it did not start.
  bool Start(RunnerHandle runner, const ClipStart& how = {}) const;
  /// Interrupts what is playing, and ends by itself after `duration` seconds.
  void Play(RunnerHandle runner, float duration) const;
  /// Leaves the runner alone when another clip has taken over.
  void End(RunnerHandle runner, float endDelay = 0.0F, bool skipBlending = false) const;
  bool IsRunningOn(RunnerHandle runner) const;
};

}  // namespace tarq

/// The settings `<prefix>AnimationRunnerClip`, `...Mask`, `...ClipSpeed` and `...ClipDelay` of `owner`.
#define CLIP_GROUP(owner, prefix)                                                                                \
  (::tarq::ClipGroup{(owner).prefix##AnimationRunnerClip.AnimationClip(),                                        \
                     (owner).prefix##AnimationRunnerMask.AvatarMask(), (owner).prefix##AnimationRunnerClipSpeed, \
                     (owner).prefix##AnimationRunnerClipDelay})
