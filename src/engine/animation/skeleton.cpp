#include "engine/animation/skeleton.h"

#include <algorithm>
#include <cstring>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/body_mask.h"
#include "engine/core/enum_names.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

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

/// Whether the node and those between it and `top` are active of their own.
bool ActiveBelow(const SceneObject& top, const SceneObject& node) {
  for (const SceneObject* each = &node; each != nullptr && each != &top; each = each->parent().Get()) {
    if (!each->activeSelf()) return false;
  }
  return true;
}

/// By length first: the names of bones share long beginnings, as "LeftIndex" and "LeftIndexDistal" do.
bool ComesBefore(std::string_view a, std::string_view b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

bool Contains(const std::vector<std::string>& sorted, std::string_view name) {
  return std::binary_search(sorted.begin(), sorted.end(), name, ComesBefore);
}

void Insert(std::vector<std::string>& sorted, std::string_view name) {
  const auto place = std::lower_bound(sorted.begin(), sorted.end(), name, ComesBefore);
  if (place == sorted.end() || *place != name) sorted.emplace(place, name);
}

/// Bit for bit, so that a zero keeps its sign.
bool IsSame(const Pose& a, const Pose& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Transform)) == 0);
}

/// The rest poses of the skeletons in the world, one of each. Skeletons of one model thus read the same memory.
class RestPoses {
 public:
  std::shared_ptr<const Pose> Share(std::shared_ptr<const Pose> pose) {
    std::erase_if(poses_, [](const std::weak_ptr<const Pose>& each) { return each.expired(); });
    for (const std::weak_ptr<const Pose>& each : poses_) {
      std::shared_ptr<const Pose> known = each.lock();
      if (known == pose || IsSame(*known, *pose)) return known;
    }
    poses_.push_back(pose);
    return pose;
  }

 private:
  std::vector<std::weak_ptr<const Pose>> poses_;
};

}  // namespace

Skeleton::Skeleton(SceneObject& owner, const Skeleton* former)
    : owner_(owner), root_(FindNode(owner, kRootNodeName)), rest_(std::make_shared<const Pose>()) {
  humanoid_.fill(kNoBone);
  if (root_) {
    rootParent_ = root_->parent();
    rootActive_ = root_->activeSelf();
  }
  NoteSought(kRootNodeName, root_.Get());
  if (former != nullptr) KeepRestsOf(*former);
  MapHumanoid();
  ShareRest();
}

bool Skeleton::FindsTheSameNodes() {
  // A root that was found and is gone is not among the names looked for in vain.
  const bool rootMoved =
      root_ ? root_->parent() != rootParent_ || root_->activeSelf() != rootActive_ : !Contains(unfound_, kRootNodeName);
  if (rootMoved) return false;
  // Nothing came, went or was destroyed below a bone whose count has not moved: the bones below it are as they were.
  visits_.assign(bones_.size(), {});
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const int parent = bones_[i].parent;
    if (parent != kNoBone && !visits_[parent].changed) continue;
    const SceneObject* node = bones_[i].node.Get();
    const SceneObject* above = parent != kNoBone ? visits_[parent].node : &owner_;
    if (node == nullptr || node->activeSelf() != labels_[i].active || node->parent() != above) return false;
    visits_[i] = {node, labels_[i].lookedThrough != node->changesBelow()};
  }
  if ((!unfound_.empty() || !foundInactive_.empty()) && SoughtBelowBone(owner_, kNoBone, true)) return false;
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (visits_[i].changed) labels_[i].lookedThrough = visits_[i].node->changesBelow();
  }
  return true;
}

// Passes over the bones below which nothing changed, and looks through all that is not a bone.
bool Skeleton::SoughtBelowBone(const SceneObject& top, int topBone, bool active) const {
  const auto count = static_cast<int>(bones_.size());
  for (const SceneObject* child : top.children()) {
    const bool activeChild = active && child->activeSelf();
    int bone = topBone + 1;
    while (bone < count && (bones_[bone].parent != topBone || visits_[bone].node != child)) ++bone;
    if (bone < count) {
      if (visits_[bone].changed && SoughtBelowBone(*child, bone, activeChild)) return true;
    } else if (SoughtFrom(*child, activeChild)) {
      return true;
    }
  }
  return false;
}

// Through the same nodes as the search, in one pass for all names. Most nodes that are not bones have no children,
// and then it need not ask whether they have an animator.
bool Skeleton::SoughtFrom(const SceneObject& node, bool active) const {
  const bool named = Sought(node, active);
  if ((!named && node.children().empty()) || node.GetComponent<Animator>()) return false;
  if (named) return true;
  for (const SceneObject* child : node.children()) {
    if (SoughtFrom(*child, active && child->activeSelf())) return true;
  }
  return false;
}

bool Skeleton::Sought(const SceneObject& node, bool active) const {
  return Contains(unfound_, node.name()) || (active && Contains(foundInactive_, node.name()));
}

void Skeleton::NoteSought(std::string_view name, const SceneObject* found) {
  if (found == nullptr) {
    Insert(unfound_, name);
  } else if (!ActiveBelow(owner_, *found)) {
    Insert(foundInactive_, name);
  }
}

void Skeleton::KeepRestsOf(const Skeleton& former) {
  for (std::size_t i = 0; i < former.bones_.size(); ++i) {
    const Bone& bone = former.bones_[i];
    if (!bone.node) continue;
    const Handle<SceneObject> parent = bone.parent != kNoBone ? former.bones_[bone.parent].node : former.owner_;
    knownRests_.push_back({bone.node, parent, (*former.rest_)[i]});
  }
  // Those that it had kept and did not take in again, as the bones of a clip that it did not play.
  for (const KnownRest& known : former.knownRests_) {
    const auto listed = [&](const KnownRest& each) { return each.node == known.node; };
    if (known.node && std::none_of(knownRests_.begin(), knownRests_.end(), listed)) knownRests_.push_back(known);
  }
}

Transform Skeleton::RestOf(const SceneObject& node) const {
  for (const KnownRest& known : knownRests_) {
    if (known.node == &node) return known.parent == node.parent() ? known.rest : node.localTransform();
  }
  return node.localTransform();
}

void Skeleton::ShareRest() { rest_ = World::Service<RestPoses>().Share(std::move(rest_)); }

void Skeleton::MapHumanoid() {
  SceneObject* hips = FindNode(owner_, EnumName(HumanoidBone::Hips));
  NoteSought(EnumName(HumanoidBone::Hips), hips);
  if (hips == nullptr) return;
  for (int number = 0; number < kHumanoidBoneCount; ++number) {
    const auto bone = static_cast<HumanoidBone>(number);
    SceneObject* node = bone == HumanoidBone::Hips ? hips : FindNode(*hips, EnumName(bone));
    if (bone != HumanoidBone::Hips) NoteSought(EnumName(bone), node);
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
  NoteSought(name, node);
  return node != nullptr ? AddBone(*node) : kNoBone;
}

/// Its ancestors come in too, so that a world transform can be worked out from a pose.
int Skeleton::AddBone(SceneObject& node) {
  if (&node == &owner_) return kNoBone;
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].node == &node) return static_cast<int>(i);
  }
  const int parent = AddBone(*node.parent());
  BoneLabel label{node.name(), parent != kNoBone ? labels_[parent].part : BodyPart::Root, node.activeSelf()};
  if (const auto mapped = ParseEnum<HumanoidBone>(label.name)) {
    if (*mapped == HumanoidBone::Hips || isHumanoid()) label.part = PartOf(*mapped);
  }
  bones_.push_back({node, parent});
  labels_.push_back(std::move(label));
  auto rest = std::make_shared<Pose>(*rest_);
  rest->push_back(RestOf(node));
  rest_ = std::move(rest);
  return static_cast<int>(bones_.size()) - 1;
}

Handle<SceneObject> Skeleton::NodeOf(int bone) const { return bone != kNoBone ? bones_[bone].node : nullptr; }

const SceneObject& Skeleton::rootSpace() const { return root_ && root_->parent() ? *root_->parent() : owner_; }

const std::vector<int>& Skeleton::BonesOf(const AnimationClip& clip) {
  // The clips of this frame are those of the last, so each found one moves to the front.
  const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                  [&](const Binding& binding) { return binding.clip == clip.instanceId(); });
  if (found != bindings_.end()) {
    std::rotate(bindings_.begin(), found, found + 1);
    return bindings_.front().bones;
  }
  std::vector<int> bones;
  for (const ClipTrack& track : clip.tracks()) {
    bones.push_back(FindOrAddBone(track.node));
    if (bones.back() != kNoBone) bones_[bones.back()].drivenChannels |= BitOf(track.channel);
  }
  bindings_.push_back({clip.instanceId(), std::move(bones)});
  ShareRest();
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
  pose.insert(pose.end(), rest_->begin() + static_cast<std::ptrdiff_t>(pose.size()), rest_->end());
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
  const Pose& rest = *rest_;
  for (std::size_t i = 0; i < layer.size(); ++i) {
    if (!Covers(mask, i)) continue;
    pose[i].position += (layer[i].position - rest[i].position) * weight;
    pose[i].rotation = pose[i].rotation * Slerp(Quaternion(), rest[i].rotation.Inverse() * layer[i].rotation, weight);
    pose[i].scale += (layer[i].scale - rest[i].scale) * weight;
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
  PrefetchElements(*rest_);
  for (const Bone& bone : bones_) {
    // From the list of children to the world transform, which a move and a write touch.
    if (const SceneObject* node = bone.node.Get()) PrefetchBytes(&node->children().slots(), 32 + 2 * sizeof(Transform));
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
