#pragma once

// What the handles of graph_node.h and animation_graph.h refer to.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_job.h"
#include "engine/animation/skeleton.h"

namespace engine {

class NodeState;

struct GraphState {
  std::string name;
  bool playing = false;
  bool destroyed = false;
  bool listed = false;  // among the graphs that the animation system advances
  std::shared_ptr<NodeState> source;
  // What this frame's time has brought, for the animator to use if this graph wins.
  RootMotion motion;
  std::vector<std::string> events;

  bool drives() const { return playing && source != nullptr; }
  void Advance(double seconds);
};

struct NodeInput {
  std::shared_ptr<NodeState> node;
  float weight = 0;
  Handle<BodyMask> mask;  // this and the next count in layer mixers
  bool additive = false;

  bool shows() const { return node != nullptr && weight > 0; }
};

struct SampleContext {
  Animator& animator;
  Skeleton& skeleton;
  PosePool& poses;
};

class NodeState {
 public:
  explicit NodeState(int inputCount);
  virtual ~NodeState();
  NodeState(const NodeState&) = delete;
  NodeState& operator=(const NodeState&) = delete;

  /// `seconds` is the parent's time. `events` is null below an input that does not show.
  RootMotion Advance(double seconds, std::vector<std::string>* events);
  virtual void Sample(const SampleContext& context, Pose& pose) = 0;

  void JumpTo(double seconds);
  /// Null for a number out of range.
  NodeInput* InputAt(int index);
  void Connect(NodeInput& input, std::shared_ptr<NodeState> node);
  void LeaveParent();
  /// True for `node` itself too.
  bool IsWithin(const NodeState& node) const;
  double time() const { return time_; }

  std::weak_ptr<GraphState> graph;
  float speed = 1;
  bool paused = false;

 protected:
  /// Its own time has just moved on by `seconds`, from `before`.
  virtual RootMotion Play(double before, double seconds, std::vector<std::string>* events) = 0;

  std::vector<NodeInput> inputs_;

 private:
  NodeState* parent_ = nullptr;
  double time_ = 0;
};

class ClipNodeState final : public NodeState {
 public:
  explicit ClipNodeState(Handle<AnimationClip> clip) : NodeState(0), clip_(std::move(clip)) {}
  const Handle<AnimationClip>& clip() const { return clip_; }
  void Sample(const SampleContext& context, Pose& pose) override;

 private:
  RootMotion Play(double before, double seconds, std::vector<std::string>* events) override;

  Handle<AnimationClip> clip_;
};

/// With a job it is a script node.
class MixerNodeState final : public NodeState {
 public:
  MixerNodeState(int inputCount, std::shared_ptr<AnimationJob> job) : NodeState(inputCount), job_(std::move(job)) {}
  void Sample(const SampleContext& context, Pose& pose) override;

 private:
  RootMotion Play(double before, double seconds, std::vector<std::string>* events) override;

  std::shared_ptr<AnimationJob> job_;
};

class LayerMixerNodeState final : public NodeState {
 public:
  using NodeState::NodeState;
  void Sample(const SampleContext& context, Pose& pose) override;

 private:
  RootMotion Play(double before, double seconds, std::vector<std::string>* events) override;
  float WeightOf(std::size_t layer) const;
  /// The highest layer that hides all below it, or else 0.
  std::size_t LowestShowingLayer() const;
};

}  // namespace engine
