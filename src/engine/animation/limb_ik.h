#pragma once

#include "engine/animation/ik_goal.h"
#include "engine/animation/skeleton.h"

namespace engine {

/// Turns the two long bones of a limb so that its end reaches the target, or points at one that is out of reach.
/// The joint bends on the side that the pose gave it. Does nothing when the limb lacks a bone.
void SolveLimb(const Skeleton& skeleton, IkGoal goal, const IkTarget& target, Pose& pose);

}  // namespace engine
