#pragma once

#include <string_view>

namespace engine {

/// The bones of a humanoid. A skeleton maps one by having a node of the same name; all but the hips may be missing.
enum class HumanoidBone {
  Hips,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftToes,
  RightToes,
  LeftEye,
  RightEye,
  Jaw,
  LeftThumbProximal,
  LeftThumbIntermediate,
  LeftThumbDistal,
  LeftIndexProximal,
  LeftIndexIntermediate,
  LeftIndexDistal,
  LeftMiddleProximal,
  LeftMiddleIntermediate,
  LeftMiddleDistal,
  LeftRingProximal,
  LeftRingIntermediate,
  LeftRingDistal,
  LeftLittleProximal,
  LeftLittleIntermediate,
  LeftLittleDistal,
  RightThumbProximal,
  RightThumbIntermediate,
  RightThumbDistal,
  RightIndexProximal,
  RightIndexIntermediate,
  RightIndexDistal,
  RightMiddleProximal,
  RightMiddleIntermediate,
  RightMiddleDistal,
  RightRingProximal,
  RightRingIntermediate,
  RightRingDistal,
  RightLittleProximal,
  RightLittleIntermediate,
  RightLittleDistal,
  UpperChest,
};
inline constexpr int kHumanoidBoneCount = static_cast<int>(HumanoidBone::UpperChest) + 1;

/// The node above the hips, whose tracks are a clip's root motion.
inline constexpr std::string_view kRootNodeName = "Root";

/// What a body mask selects. Root stands for root motion and for all nodes that lie outside the other parts.
enum class BodyPart { Root, Hips, Torso, Head, LeftArm, RightArm, LeftLeg, RightLeg };

BodyPart PartOf(HumanoidBone bone);

}  // namespace engine
