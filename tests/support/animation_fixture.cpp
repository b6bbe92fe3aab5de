/*
 * Builds skeletons, clips, state machines and body masks in code, so that animation can be tested
 * without asset files. ClipMaker gathers tracks and events in one ClipContent through chained
 * calls, and Create hands that content to Resources under the clip's name. Key times are worked
 * out from the length as a track is added, which is why the constructor takes the length first.
 */
#include "support/animation_fixture.h"

#include "engine/assets/resources.h"
#include "engine/core/data_node.h"

namespace engine {
namespace {

// A turn is cut into this many spans, so blending between two neighbouring keys has little angle
// to cover. A full turn of 360 degrees gets a key every 22.5 degrees; with two keys alone, its
// start and end would be the same rotation and nothing would move.
constexpr int kSpansInATurn = 16;

struct Joint {
  std::string name;
  Vector3 offset;
};

/// Answers the last of the chain.
SceneObject& AddChain(SceneObject& top, const std::vector<Joint>& joints) {
  SceneObject* parent = &top;
  for (const Joint& joint : joints) {
    SceneObject& bone = SceneObject::CreateTemplate(joint.name);
    bone.SetLocalPosition(joint.offset);
    // Keeping the local transform makes the offset count from the joint above, not from the
    // world's origin.
    bone.SetParent(parent, Keep::LocalTransform);
    parent = &bone;
  }
  return *parent;
}

}  // namespace

Animator& MakeHumanoid(SceneObject& object, const Handle<StateMachine>& stateMachine) {
  // Offsets add up along a chain: the chest is at 1 + 0.1 + 0.2 = 1.3 m, the head at 1.6 m, and
  // the feet at 1 - 0.5 - 0.4 = 0.1 m.
  SceneObject& hips = AddChain(object, {{"Root", {}}, {"Hips", {0, 1, 0}}});
  SceneObject& chest = AddChain(hips, {{"Spine", {0, 0.1F, 0}}, {"Chest", {0, 0.2F, 0}}});
  AddChain(chest, {{"Neck", {0, 0.2F, 0}}, {"Head", {0, 0.1F, 0}}});
  for (const auto& [side, x] : {std::pair<std::string, float>("Left", -1), {"Right", 1}}) {
    AddChain(
        chest,
        {{side + "UpperArm", {0.2F * x, 0.1F, 0}}, {side + "LowerArm", {0, -0.3F, 0}}, {side + "Hand", {0, -0.3F, 0}}});
    AddChain(
        hips,
        {{side + "UpperLeg", {0.1F * x, 0, 0}}, {side + "LowerLeg", {0, -0.5F, 0}}, {side + "Foot", {0, -0.4F, 0}}});
  }
  return object.AddComponent<Animator>([&](Animator& animator) { animator.stateMachine = stateMachine; });
}

ClipMaker::ClipMaker(std::string name, float length) : name_(std::move(name)) { content_.length = length; }

ClipMaker& ClipMaker::Loop() {
  content_.loop = true;
  return *this;
}

void ClipMaker::Turn(std::string node, Vector3 fromEuler, Vector3 toEuler) {
  ClipTrack& track = content_.tracks.emplace_back();
  track.node = std::move(node);
  // The end is included, which gives 17 keys with the last at the clip's full length. In a clip of
  // 2 s that pitches from 0 to 40 degrees, key 8 is at 1 s with 20 degrees.
  for (int key = 0; key <= kSpansInATurn; ++key) {
    const float share = static_cast<float>(key) / kSpansInATurn;
    const Quaternion rotation = Quaternion::FromEuler(Lerp(fromEuler, toEuler, share));
    track.times.push_back(content_.length * share);
    track.values.push_back({rotation.x, rotation.y, rotation.z, rotation.w});
  }
}

ClipMaker& ClipMaker::Pitch(std::string node, float fromDegrees, float toDegrees) {
  Turn(std::move(node), {fromDegrees, 0, 0}, {toDegrees, 0, 0});
  return *this;
}

ClipMaker& ClipMaker::Slide(std::string node, Vector3 from, Vector3 to) {
  content_.tracks.push_back(
      {std::move(node), TrackChannel::Position, {0, content_.length}, {{from.x, from.y, from.z}, {to.x, to.y, to.z}}});
  return *this;
}

ClipMaker& ClipMaker::Travel(Vector3 distance, float yawDegrees) {
  content_.rootMotion = true;
  Turn("Root", {}, {0, yawDegrees, 0});
  return Slide("Root", {}, distance);
}

ClipMaker& ClipMaker::Event(float time, std::string name) {
  content_.events.push_back({time, std::move(name)});
  return *this;
}

AnimationClip& ClipMaker::Create() const { return Resources::Create<AnimationClip>(name_, content_); }

StateMachine& MakeStateMachine(std::string_view json) {
  // There is no file behind this text, so this label takes the place of its name.
  const DataSource source{"state machine"};
  auto& machine = Resources::Create<StateMachine>("StateMachine");
  ReadSettings(machine, DataNode(Json::Parse(json, source.file), source));
  return machine;
}

BodyMask& MakeBodyMask(std::string name, std::vector<BodyPart> parts) {
  auto& mask = Resources::Create<BodyMask>(std::move(name));
  mask.parts = std::move(parts);
  return mask;
}

float PitchOf(const Animator& animator, std::string_view node) {
  // Positive pitch tips forward downwards, hence the minus sign: at 40 degrees forward is about
  // (0, -0.64, 0.77), and atan2(0.64, 0.77) gives 40 again. The node must exist, though it may be
  // inactive.
  const Vector3 forward =
      animator.object().FindDescendant(node, Include::Inactive)->localRotation() * Vector3::Forward();
  return Degrees(std::atan2(-forward.y, forward.z));
}

}  // namespace engine
