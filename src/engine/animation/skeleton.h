#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/humanoid.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class AnimationClip;
class BodyMask;
class SceneObject;

/// The local transforms of a skeleton's bones. One made before the skeleton grew lacks the newest bones.
using Pose = std::vector<Transform>;

/// Poses that last no longer than one sampling. All animators draw on the same few, which therefore stay in cache.
class PosePool {
 public:
  /// A pose of the pool, with whatever the last holder left in it, for as long as this lives. Leases end in the
  /// reverse order of their start, as scopes do.
  class Lease {
   public:
    explicit Lease(PosePool& pool) : pool_(pool), pose_(pool.Take()) {}
    ~Lease() { --pool_.leased_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    Pose& operator*() const { return pose_; }

   private:
    PosePool& pool_;
    Pose& pose_;
  };

 private:
  Pose& Take() {
    if (leased_ == poses_.size()) poses_.emplace_back();
    return poses_[leased_++];
  }

  std::deque<Pose> poses_;  // which keeps its elements in place as it grows
  std::size_t leased_ = 0;
};

/// The nodes that one animator moves: the humanoid bones, and whatever else the clips played so far have named.
/// A bone's rest pose is its local transform at the time it was taken in.
class Skeleton {
 public:
  static constexpr int kNoBone = -1;

  /// A skeleton built again, after nodes came or went below the owner, keeps the rest poses that `former` took in of
  /// the nodes that still hang from the same parents.
  explicit Skeleton(SceneObject& owner, const Skeleton* former = nullptr);

  /// Whether one built now would find the same nodes: each is alive, active or not, and hangs from the same parent as
  /// when it was found, and no node has come of a name that was looked for in vain or found only on inactive nodes.
  /// A namesake put before a node in the order of the search is passed over. Notes what it has looked through, so as
  /// to pass over next time what has not changed since.
  bool FindsTheSameNodes();

  bool isHumanoid() const { return IndexOf(HumanoidBone::Hips) != kNoBone; }
  int IndexOf(HumanoidBone bone) const { return humanoid_[static_cast<std::size_t>(bone)]; }
  Handle<SceneObject> NodeOf(int bone) const;
  const SceneObject& owner() const { return owner_; }
  /// The object whose space root motion is keyed in.
  const SceneObject& rootSpace() const;

  void SetToRest(Pose& pose) const { pose = *rest_; }
  /// The rest pose, with the clip's tracks at an unwrapped time over it.
  void Sample(const AnimationClip& clip, double time, Pose& pose);
  /// Takes the bones in `mask`, or all, `weight` of the way towards `layer`.
  void Blend(Pose& pose, const Pose& layer, float weight, const BodyMask* mask = nullptr) const;
  /// Adds `weight` times the layer's difference from the rest pose.
  void Add(Pose& pose, const Pose& layer, float weight, const BodyMask* mask) const;
  /// Moves the scene objects. A channel that no clip has keyed is left alone, but for a humanoid bone's rotation.
  void Write(const Pose& pose) const;

  /// Asks early for the memory that Write touches.
  void PrefetchNodes() const;

  /// Where the bone would be if the pose were written.
  Transform WorldTransform(const Pose& pose, int bone) const;
  void SetWorldRotation(Pose& pose, int bone, Quaternion rotation) const;

 private:
  /// What a frame reads; the names and parts lie apart, in `labels_`.
  struct Bone {
    Handle<SceneObject> node;
    int parent = kNoBone;
    unsigned drivenChannels = 0;  // a bit for each TrackChannel
  };
  struct BoneLabel {
    std::string name;
    BodyPart part = BodyPart::Root;
    bool active = true;                          // the node's own flag when it was found
    std::optional<std::uint32_t> lookedThrough;  // the changes below the node when they were last looked through
  };
  struct Binding {
    InstanceId clip;
    std::vector<int> bones;  // for each track
  };
  /// A bone that FindsTheSameNodes looked at.
  struct Visit {
    const SceneObject* node = nullptr;
    bool changed = false;  // below it, since it was last looked through
  };
  struct KnownRest {
    Handle<SceneObject> node;
    Handle<SceneObject> parent;
    Transform rest;
  };

  void KeepRestsOf(const Skeleton& former);
  Transform RestOf(const SceneObject& node) const;
  void MapHumanoid();
  /// Notes a name that was looked for and not found, or found only on an inactive node.
  void NoteSought(std::string_view name, const SceneObject* found);
  bool SoughtBelowBone(const SceneObject& top, int topBone, bool active) const;
  bool SoughtFrom(const SceneObject& node, bool active) const;
  bool Sought(const SceneObject& node, bool active) const;
  int FindOrAddBone(std::string_view name);
  int AddBone(SceneObject& node);
  void ShareRest();
  const std::vector<int>& BonesOf(const AnimationClip& clip);
  void Complete(Pose& pose) const;
  bool Covers(const BodyMask* mask, std::size_t bone) const;
  Transform LocalTransform(const Pose& pose, std::size_t bone) const;

  SceneObject& owner_;
  Handle<SceneObject> root_;
  Handle<SceneObject> rootParent_;
  bool rootActive_ = false;
  std::vector<Bone> bones_;           // parents first
  std::shared_ptr<const Pose> rest_;  // shared with the skeletons whose rest pose is the same
  std::vector<Binding> bindings_;
  std::vector<BoneLabel> labels_;  // for each bone
  std::array<int, kHumanoidBoneCount> humanoid_;
  std::vector<KnownRest> knownRests_;       // taken in by the skeletons that this one replaces
  std::vector<std::string> unfound_;        // shortest first, then in alphabetical order
  std::vector<std::string> foundInactive_;  // in the same order
  std::vector<Visit> visits_;               // for each bone
};

/// Builds the weighted mean of poses that are sampled one after another.
class PoseMix {
 public:
  PoseMix(const Skeleton& skeleton, Pose& result, PosePool& poses)
      : skeleton_(skeleton), result_(result), scratch_(poses) {}

  /// Calls `sample(Pose&)` unless the weight is 0.
  template <class Sampler>
  void Add(float weight, Sampler&& sample) {
    if (weight <= 0) return;
    const bool first = total_ == 0;
    total_ += weight;
    sample(first ? result_ : *scratch_);
    if (!first) skeleton_.Blend(result_, *scratch_, weight / total_);
  }
  /// A mix of nothing is the rest pose.
  void Finish() {
    if (total_ == 0) skeleton_.SetToRest(result_);
  }

 private:
  const Skeleton& skeleton_;
  Pose& result_;
  PosePool::Lease scratch_;
  float total_ = 0;
};

}  // namespace engine
