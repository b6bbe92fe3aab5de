/*
 * Hands the animator a goal for each hand on every IK pass, with a weight that eases in from 0.
 * SetIKTarget stores the target and restarts the easing through ToggleIK; OnIkPass then advances
 * it and reads where the target is at that moment. A hand without a target, or with IK off, has
 * its goal cleared.
 */
#include "toolkit/animation/ik_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

REGISTER_COMPONENT(Tarq_IKController);

// The weight grows linearly: with a transitionSpeed of 0.5 and a weight of 1, 0.1 seconds after a
// restart give 0.2. Once there, or with a transitionSpeed of 0, `weight` is returned as it is, so
// lowering it takes effect at once.
float Tarq_IKController::Ramp::Advance(float weight) {
  if (weightState < weight && transitionSpeed > 0) {
    elapsedTime += Time::frameTime();
    weightState = engine::Clamp01(elapsedTime / transitionSpeed);
  } else {
    weightState = weight;
    elapsedTime = 0;
  }
  return weightState;
}

void Tarq_IKController::OnEnable() {
  tarqEntity = Tarq_Utilities::GetStaticTarqEntity(object());
  animator = tarqEntity->animator();
  rightHand.Restart();
  leftHand.Restart();
}

void Tarq_IKController::OnDisable() { ReleaseHands(); }

void Tarq_IKController::ToggleIK(bool enabled) {
  enableIK = enabled;
  if (!enabled) return;
  rightHand.Restart();
  leftHand.Restart();
}

void Tarq_IKController::SetIKTarget(IkGoal ikGoal, ObjectHandle target, float weight, float transitionSpeed) {
  if (ikGoal == IkGoal::RightHand) {
    rightHandTarget = std::move(target);
    rightHandWeight = weight;
    rightHand.transitionSpeed = transitionSpeed;
  } else if (ikGoal == IkGoal::LeftHand) {
    leftHandTarget = std::move(target);
    leftHandWeight = weight;
    leftHand.transitionSpeed = transitionSpeed;
  }
  // This restarts the easing of both hands, also of the one whose target did not change.
  ToggleIK(true);
}

// The animator keeps its goal until the next IK pass finds the target gone.
void Tarq_IKController::RemoveIKTarget(IkGoal ikGoal) {
  if (ikGoal == IkGoal::RightHand) rightHandTarget = nullptr;
  if (ikGoal == IkGoal::LeftHand) leftHandTarget = nullptr;
}

void Tarq_IKController::OnIkPass() {
  if (!animator) return;
  if (!enableIK) return ReleaseHands();
  SetIKToTarget(IkGoal::RightHand, rightHandTarget, rightHand.Advance(rightHandWeight));
  SetIKToTarget(IkGoal::LeftHand, leftHandTarget, leftHand.Advance(leftHandWeight));
}

void Tarq_IKController::SetIKToTarget(IkGoal ikGoal, const ObjectHandle& target, float weight) {
  if (!target) return RemoveIK(ikGoal);
  animator->SetIkTarget(ikGoal, {target->position(), target->rotation(), weight, weight});
}

void Tarq_IKController::RemoveIK(IkGoal ikGoal) {
  if (animator) animator->ClearIkTarget(ikGoal);
}

void Tarq_IKController::ReleaseHands() {
  RemoveIK(IkGoal::RightHand);
  RemoveIK(IkGoal::LeftHand);
}

}  // namespace tarq
