/*
 * Forwards a clip and its settings to an animation runner, and does nothing or answers false
 * without a runner. A missing clip is passed on, since the runner turns it down itself.
 */
#include "toolkit/animation/clip_group.h"

#include "toolkit/animation/animations_runner.h"

namespace tarq {

bool ClipGroup::Start(RunnerHandle runner, const ClipStart& how) const {
  return runner && runner->StartAnimation(clip, delay, speed, mask, how.interrupt, how.blockOverrides, how.skipBlending,
                                          how.standsInFor);
}

// A `duration` of 0 lasts for one play of the clip.
void ClipGroup::Play(RunnerHandle runner, float duration) const {
  if (runner) runner->PlayAnimation(clip, delay, speed, duration, mask);
}

void ClipGroup::End(RunnerHandle runner, float endDelay, bool skipBlending) const {
  if (runner) runner->EndAnimation(clip, endDelay, skipBlending);
}

bool ClipGroup::IsRunningOn(RunnerHandle runner) const { return runner && runner->IsAnimationRunning(clip); }

}  // namespace tarq
