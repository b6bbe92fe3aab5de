#include "engine/animation/limb_ik.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

struct LimbBones {
  HumanoidBone upper;
  HumanoidBone lower;
  HumanoidBone end;
  Vector3 usualBend;  // in the character's space; for a limb that the pose holds straight
};

constexpr Vector3 kKneeBend(0, 0.3F, 1);
constexpr Vector3 kElbowBend(0, -0.5F, -1);

/// By IkGoal.
constexpr LimbBones kLimbs[] = {
    {HumanoidBone::LeftUpperLeg, HumanoidBone::LeftLowerLeg, HumanoidBone::LeftFoot, kKneeBend},
    {HumanoidBone::RightUpperLeg, HumanoidBone::RightLowerLeg, HumanoidBone::RightFoot, kKneeBend},
    {HumanoidBone::LeftUpperArm, HumanoidBone::LeftLowerArm, HumanoidBone::LeftHand, kElbowBend},
    {HumanoidBone::RightUpperArm, HumanoidBone::RightLowerArm, HumanoidBone::RightHand, kElbowBend},
};

/// A joint that lies less than this share of the upper bone off the limb's axis counts as straight.
constexpr float kStraightness = 0.01F;

/// The direction in which the joint leaves the line from the limb's top to its end.
Vector3 BendDirection(Vector3 toJoint, Vector3 axis, Vector3 usualBend) {
  const Vector3 posed = ProjectOnPlane(toJoint, axis);
  if (posed.Length() > kStraightness * toJoint.Length()) return posed.Normalized();
  const Vector3 usual = ProjectOnPlane(usualBend, axis);
  return (usual.IsZero() ? Cross(axis, Vector3::Up()) : usual).Normalized();
}

/// The world-space turns of the upper bone and then of the lower one.
struct LimbTurns {
  Quaternion upper;
  Quaternion lower;
};

/// All vectors start at the top of the limb.
LimbTurns TurnsToReach(Vector3 joint, Vector3 end, Vector3 goal, Vector3 usualBend) {
  const float upperLength = joint.Length();
  const float lowerLength = Distance(joint, end);
  if (goal.IsZero() || upperLength < kTinyLength || lowerLength < kTinyLength) return {};
  const Vector3 axis = goal.Normalized();
  const float reach = Clamp(goal.Length(), std::abs(upperLength - lowerLength), upperLength + lowerLength);

  // The whole limb swings onto the goal's line first, so that the joint then bends in its own plane.
  const Quaternion swing = Quaternion::Between(end, axis);
  const float along = (upperLength * upperLength - lowerLength * lowerLength + reach * reach) / (2 * reach);
  const float aside = std::sqrt(std::max(0.0F, upperLength * upperLength - along * along));
  const Vector3 newJoint = axis * along + BendDirection(swing * joint, axis, swing * usualBend) * aside;

  const Quaternion upper = Quaternion::Between(swing * joint, newJoint) * swing;
  return {upper, Quaternion::Between(upper * (end - joint), axis * reach - newJoint)};
}

}  // namespace

void SolveLimb(const Skeleton& skeleton, IkGoal goal, const IkTarget& target, Pose& pose) {
  const LimbBones& limb = kLimbs[static_cast<std::size_t>(goal)];
  const int upper = skeleton.IndexOf(limb.upper);
  const int lower = skeleton.IndexOf(limb.lower);
  const int end = skeleton.IndexOf(limb.end);
  if (upper == Skeleton::kNoBone || lower == Skeleton::kNoBone || end == Skeleton::kNoBone) return;

  if (target.positionWeight > 0 && IsFinite(target.position)) {
    const Transform top = skeleton.WorldTransform(pose, upper);
    const Transform joint = skeleton.WorldTransform(pose, lower);
    const Vector3 tip = skeleton.WorldTransform(pose, end).position;
    const Vector3 wanted = Lerp(tip, target.position, target.positionWeight);
    const LimbTurns turns = TurnsToReach(joint.position - top.position, tip - top.position, wanted - top.position,
                                         skeleton.owner().ToWorldDirection(limb.usualBend));
    skeleton.SetWorldRotation(pose, upper, turns.upper * top.rotation);
    skeleton.SetWorldRotation(pose, lower, turns.lower * turns.upper * joint.rotation);
  }
  if (target.rotationWeight > 0 && IsFinite(target.rotation)) {
    const Quaternion posed = skeleton.WorldTransform(pose, end).rotation;
    skeleton.SetWorldRotation(pose, end, Slerp(posed, target.rotation, target.rotationWeight));
  }
}

}  // namespace engine
