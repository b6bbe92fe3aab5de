/*
 * Sorts the humanoid bones into the body parts that masks are written in. Fingers have no cases of
 * their own and are told apart by their order in the enum.
 */
#include "engine/animation/humanoid.h"

namespace engine {

BodyPart PartOf(HumanoidBone bone) {
  using enum HumanoidBone;
  switch (bone) {
    case Hips: return BodyPart::Hips;
    case Spine:
    case Chest:
    case UpperChest: return BodyPart::Torso;
    case Neck:
    case Head:
    case LeftEye:
    case RightEye:
    case Jaw: return BodyPart::Head;
    case LeftUpperLeg:
    case LeftLowerLeg:
    case LeftFoot:
    case LeftToes: return BodyPart::LeftLeg;
    case RightUpperLeg:
    case RightLowerLeg:
    case RightFoot:
    case RightToes: return BodyPart::RightLeg;
    case LeftShoulder:
    case LeftUpperArm:
    case LeftLowerArm:
    case LeftHand: return BodyPart::LeftArm;
    case RightShoulder:
    case RightUpperArm:
    case RightLowerArm:
    case RightHand: return BodyPart::RightArm;
    default:  // a finger
      // Needs the left fingers to stand before RightThumbProximal and the right ones from there
      // on. A new bone without a case above would silently count as part of an arm.
      return bone < RightThumbProximal ? BodyPart::LeftArm : BodyPart::RightArm;
  }
}

}  // namespace engine
