/*
 * Passes a job's calls on to the animator, along with the stream's own pose.
 */
#include "engine/animation/animation_job.h"

#include "engine/animation/animator.h"

namespace engine {

bool AnimationStream::isHumanoid() const { return animator_.isHumanoid(); }

void AnimationStream::SolveIk() { animator_.SolveIk(pose_); }

}  // namespace engine
