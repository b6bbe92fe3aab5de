#pragma once

#include "engine/animation/animation_job.h"
#include "engine/animation/animation_listeners.h"
#include "engine/animation/ik_goal.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Pulls the hands of the animator beside it to their targets, easing each in.
class Tarq_IKController : public Script, public engine::IkPassListener {
 public:
  /// Applies the hand goals inside a runner's graph, where the animator does not do so by itself.
  class Tarq_AnimationsRunnerIKJob final : public engine::AnimationJob {
   public:
    void ProcessAnimation(engine::AnimationStream& stream) override { Solve(stream); }
    static void Solve(engine::AnimationStream& stream) { stream.SolveIk(); }
  };

  SETTINGS_OF(Tarq_IKController);
  SETTING(bool, enableIK, true);
  SETTING(ObjectHandle, rightHandTarget);
  SETTING(float, rightHandWeight, 1.0F);
  SETTING(ObjectHandle, leftHandTarget);
  SETTING(float, leftHandWeight, 1.0F);

  /// Switching on eases both hands in again.
  void ToggleIK(bool enabled);
  /// Only the hands take a target. `transitionSpeed` is the seconds to a weight of 1. Switches IK on.
  void SetIKTarget(IkGoal ikGoal, ObjectHandle target, float weight, float transitionSpeed);
  void RemoveIKTarget(IkGoal ikGoal);
  Tarq_AnimationsRunnerIKJob GetAnimationRunnerIKJob() const { return animationRunnerIKJob; }

  void OnEnable() override;
  void OnDisable() override;
  void OnIkPass() override;

 private:
  struct Ramp {
    float weightState = 0;
    float elapsedTime = 0;         // seconds
    float transitionSpeed = 0.5F;  // seconds from 0 to 1

    void Restart() { weightState = elapsedTime = 0; }
    /// One frame on; answers the weight to apply.
    float Advance(float weight);
  };

  void SetIKToTarget(IkGoal ikGoal, const ObjectHandle& target, float weight);
  void RemoveIK(IkGoal ikGoal);
  void ReleaseHands();

  EntityPtr tarqEntity;
  Handle<Animator> animator;
  Ramp rightHand;
  Ramp leftHand;
  Tarq_AnimationsRunnerIKJob animationRunnerIKJob;
};

}  // namespace tarq
