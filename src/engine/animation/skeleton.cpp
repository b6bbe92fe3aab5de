#include "engine/animation/skeleton.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/body_mask.h"
#include "engine/core/enum_names.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr unsigned BitOf(TrackChannel channel) { return 1U << static_cast<unsigned>(channel); }

SceneObject* FindNodeAmong(const SceneObject& top, std::string_view name, Include include) {
  for (SceneObject* child : top.children()) {
    if (include == Include::ActiveOnly && !child->activeSelf()) continue;
    if (child->GetComponent<Animator>()) continue;
    if (child->name() == name) return child;
    if (SceneObject* found = FindNodeAmong(*child, name, include)) return found;
  }
  return nullptr;
}

/// Active nodes come first, since a hidden spare model has bones of the same names.
SceneObject* FindNode(const SceneObject& top, std::string_view name) {
  SceneObject* active = FindNodeAmong(top, name, Include::ActiveOnly);
  return active != nullptr ? active : FindNodeAmong(top, name, Include::Inactive);
}

}  // namespace

Skeleton::Skeleton(SceneObject& owner) : owner_(owner), root_(FindNode(owner, kRootNodeName)) {
  humanoid_.fill(kNoBone);
  MapHumanoid();
}

void Skeleton::MapHumanoid() {
  SceneObject* hips = FindNode(owner_, EnumName(HumanoidBone::Hips));
  if (hips == nullptr) return;
  for (int number = 0; number < kHumanoidBoneCount; ++number) {
    const auto bone = static_cast<HumanoidBone>(number);
    SceneObject* node = bone == HumanoidBone::Hips ? hips : FindNode(*hips, EnumName(bone));
    if (node == nullptr) continue;
    humanoid_[number] = AddBone(*node);
    bones_[humanoid_[number]].drivenChannels |= BitOf(TrackChannel::Rotation);
  }
}

int Skeleton::FindOrAddBone(std::string_view name) {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (labels_[i].name == name) return static_cast<int>(i);
  }
  SceneObject* node = FindNode(owner_, name);
  return node != nullptr ? AddBone(*node) : kNoBone;
}

/// Its ancestors come in too, so that a world transform can be worked out from a pose.
int Skeleton::AddBone(SceneObject& node) {
  if (&node == &owner_) return kNoBone;
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].node == &node) return static_cast<int>(i);
  }
  const int parent = AddBone(*node.parent());
  BoneLabel label{node.name(), parent != kNoBone ? labels_[parent].part : BodyPart::Root};
  if (const auto mapped = ParseEnum<HumanoidBone>(label.name)) {
    if (*mapped == HumanoidBone::Hips || isHumanoid()) label.part = PartOf(*mapped);
  }
  bones_.push_back({node, parent});
  labels_.push_back(std::move(label));
  rest_.push_back(node.localTransform());
  return static_cast<int>(bones_.size()) - 1;
}

Handle<SceneObject> Skeleton::NodeOf(int bone) const { return bone != kNoBone ? bones_[bone].node : nullptr; }

const SceneObject& Skeleton::rootSpace() const { return root_ && root_->parent() ? *root_->parent() : owner_; }

const std::vector<int>& Skeleton::BonesOf(const AnimationClip& clip) {
  for (const Binding& binding : bindings_) {
    if (binding.clip == clip.instanceId()) return binding.bones;
  }
  std::vector<int> bones;
  for (const ClipTrack& track : clip.tracks()) {
    bones.push_back(FindOrAddBone(track.node));
    if (bones.back() != kNoBone) bones_[bones.back()].drivenChannels |= BitOf(track.channel);
  }
  bindings_.push_back({clip.instanceId(), std::move(bones)});
  return bindings_.back().bones;
}

void Skeleton::Sample(const AnimationClip& clip, double time, Pose& pose) {
  const std::vector<int>& bones = BonesOf(clip);
  const float localTime = clip.LocalTime(time);
  SetToRest(pose);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i] != kNoBone) clip.tracks()[i].Sample(localTime, pose[bones[i]]);
  }
}

void Skeleton::Complete(Pose& pose) const {
  pose.insert(pose.end(), rest_.begin() + static_cast<std::ptrdiff_t>(pose.size()), rest_.end());
}

bool Skeleton::Covers(const BodyMask* mask, std::size_t bone) const {
  return mask == nullptr || mask->Covers(labels_[bone].part, labels_[bone].name);
}

void Skeleton::Blend(Pose& pose, const Pose& layer, float weight, const BodyMask* mask) const {
  Complete(pose);
  for (std::size_t i = 0; i < layer.size(); ++i) {
    if (!Covers(mask, i)) continue;
    const Transform& from = pose[i];
    const Transform& to = layer[i];
    pose[i] = weight >= 1 ? to
                          : Transform{Lerp(from.position, to.position, weight),
                                      Lerp(from.rotation, to.rotation, weight), Lerp(from.scale, to.scale, weight)};
  }
}

void Skeleton::Add(Pose& pose, const Pose& layer, float weight, const BodyMask* mask) const {
  Complete(pose);
  for (std::size_t i = 0; i < layer.size(); ++i) {
    if (!Covers(mask, i)) continue;
    pose[i].position += (layer[i].position - rest_[i].position) * weight;
    pose[i].rotation = pose[i].rotation * Slerp(Quaternion(), rest_[i].rotation.Inverse() * layer[i].rotation, weight);
    pose[i].scale += (layer[i].scale - rest_[i].scale) * weight;
  }
}

Transform Skeleton::LocalTransform(const Pose& pose, std::size_t bone) const {
  const SceneObject* node = bones_[bone].node.Get();
  if (node == nullptr) return pose[bone];
  const auto driven = [&](TrackChannel channel) { return (bones_[bone].drivenChannels & BitOf(channel)) != 0; };
  return {driven(TrackChannel::Position) ? pose[bone].position : node->localPosition(),
          driven(TrackChannel::Rotation) ? pose[bone].rotation : node->localRotation(),
          driven(TrackChannel::Scale) ? pose[bone].scale : node->localScale()};
}

void Skeleton::Write(const Pose& pose) const {
  for (std::size_t i = 0; i < pose.size(); ++i) {
    SceneObject* node = bones_[i].node.Get();
    if (node != nullptr && bones_[i].drivenChannels != 0) node->SetLocalTransform(LocalTransform(pose, i));
  }
}

void Skeleton::PrefetchNodes() const {
  PrefetchElements(rest_);
  for (const Bone& bone : bones_) {
    if (const SceneObject* node = bone.node.Get()) PrefetchBytes(&node->localTransform(), 2 * sizeof(Transform) + 1);
  }
}

Transform Skeleton::WorldTransform(const Pose& pose, int bone) const {
  if (bone == kNoBone) return owner_.worldTransform();
  return WorldTransform(pose, bones_[bone].parent) * LocalTransform(pose, bone);
}

void Skeleton::SetWorldRotation(Pose& pose, int bone, Quaternion rotation) const {
  pose[bone].rotation = (WorldTransform(pose, bones_[bone].parent).rotation.Inverse() * rotation).Normalized();
}

}  // namespace engine
