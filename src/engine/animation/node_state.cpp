/*
 * Runs a tree of animation nodes in two passes. Advance moves a node's clock and hands the scaled
 * time to Play, which passes it down to the inputs and brings root motion and events back up.
 * Sample then reads those clocks without moving them and builds the pose, so Advance has to come
 * first for a frame to show its new time. Parents own their inputs through shared pointers while a
 * child knows its parent by a bare pointer, which is why links change only through Connect and
 * LeaveParent.
 */
#include "engine/animation/node_state.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/body_mask.h"
#include "engine/scene/prefetch.h"

// Jobs and IK listeners run in the middle of a walk and may rewire the graph, so each walk holds the node it visits.
namespace engine {

void GraphState::Advance(double seconds) {
  // Cleared even when the graph is stopped or has no source, so that nothing of the last frame is
  // used twice.
  events.clear();
  motion = {};
  if (const std::shared_ptr<NodeState> node = playing ? source : nullptr) motion = node->Advance(seconds, &events);
}

NodeState::NodeState(int inputCount) : inputs_(static_cast<std::size_t>(std::max(inputCount, 0))) {}

// A child may outlive this node through another reference, and would otherwise keep a dangling
// parent pointer.
NodeState::~NodeState() {
  for (NodeInput& input : inputs_) Connect(input, nullptr);
}

RootMotion NodeState::Advance(double seconds, std::vector<std::string>* events) {
  // Play is not called, so everything below a paused node stands still too.
  if (paused) return {};
  const double before = time_;
  // Speeds multiply down the tree: 0.1 s through a parent of speed 2 and a child of speed 0.5
  // moves the child by 0.1 s.
  time_ += seconds * speed;
  return Play(before, seconds * speed, events);
}

// Every node below gets the same time, without regard to speed or pause, and no events or motion
// arise from the jump.
void NodeState::JumpTo(double seconds) {
  time_ = seconds;
  for (const NodeInput& input : inputs_) {
    if (input.node) input.node->JumpTo(seconds);
  }
}

NodeInput* NodeState::InputAt(int index) {
  return index >= 0 && index < static_cast<int>(inputs_.size()) ? &inputs_[index] : nullptr;
}

// `input` must be one of this node's own, and `node` neither this node nor an ancestor of it,
// since a loop would keep the walks from ending. Leaving the old parent comes first, so a node
// sits in one input at a time; reconnecting it to the same input merely empties and refills that
// input.
void NodeState::Connect(NodeInput& input, std::shared_ptr<NodeState> node) {
  if (node) node->LeaveParent();
  if (input.node) input.node->parent_ = nullptr;
  input.node = std::move(node);
  if (input.node) input.node->parent_ = this;
}

void NodeState::LeaveParent() {
  NodeState* parent = std::exchange(parent_, nullptr);
  if (parent == nullptr) return;
  for (NodeInput& input : parent->inputs_) {
    // This may drop the last reference, so the caller must hold one, as Connect does through its
    // by-value parameter.
    if (input.node.get() == this) input.node = nullptr;
  }
}

bool NodeState::IsWithin(const NodeState& node) const {
  return this == &node || (parent_ != nullptr && parent_->IsWithin(node));
}

RootMotion ClipNodeState::Play(double before, double /*seconds*/, std::vector<std::string>* events) {
  // A clip that does not show yields neither events nor motion, but its clock has already moved,
  // so it is in step when it shows again.
  if (!clip_ || events == nullptr) return {};
  // Play begins at time 0, as it does again after a jump there.
  clip_->CollectEvents(before, time(), before == 0, *events);
  return clip_->RootMotionBetween(before, time());
}

void ClipNodeState::Sample(const SampleContext& context, Pose& pose) {
  if (clip_) {
    context.skeleton.Sample(*clip_, time(), pose);
  } else {
    context.skeleton.SetToRest(pose);
  }
}

RootMotion MixerNodeState::Play(double /*before*/, double seconds, std::vector<std::string>* events) {
  for (const NodeInput& input : inputs_) Prefetch(input.node.get());
  RootMotionMix mix;
  for (const NodeInput& input : inputs_) {
    if (const std::shared_ptr<NodeState> node = input.node) {
      // An input of weight 0 advances as well, to keep its time; the mix ignores its motion.
      mix.Add(input.weight, node->Advance(seconds, input.shows() ? events : nullptr));
    }
  }
  RootMotion motion = mix.mean();
  if (job_) job_->ProcessRootMotion(motion);
  return motion;
}

void MixerNodeState::Sample(const SampleContext& context, Pose& pose) {
  PoseMix mix(context.skeleton, pose, context.poses);
  for (const NodeInput& input : inputs_) {
    if (const std::shared_ptr<NodeState> node = input.node) {
      mix.Add(input.weight, [&](Pose& sampled) { node->Sample(context, sampled); });
    }
  }
  mix.Finish();
  // The job works on the mixed pose, hence after Finish.
  if (!job_) return;
  AnimationStream stream(context.animator, pose);
  job_->ProcessAnimation(stream);
}

float LayerMixerNodeState::WeightOf(std::size_t layer) const {
  if (!inputs_[layer].shows()) return 0;
  return layer == 0 ? 1 : inputs_[layer].weight;
}

std::size_t LayerMixerNodeState::LowestShowingLayer() const {
  std::size_t lowest = 0;
  for (std::size_t layer = 1; layer < inputs_.size(); ++layer) {
    // A mask or an additive layer lets lower ones through. With plain layers of weights 1, 0.5, 1
    // and 0.4 the result is 2, so layers 0 and 1 need no sampling.
    if (WeightOf(layer) == 1 && !inputs_[layer].mask && !inputs_[layer].additive) lowest = layer;
  }
  return lowest;
}

RootMotion LayerMixerNodeState::Play(double /*before*/, double seconds, std::vector<std::string>* events) {
  const std::size_t lowest = LowestShowingLayer();
  RootMotion motion;
  for (std::size_t layer = 0; layer < inputs_.size(); ++layer) {
    // A copy, which holds both node and mask should the graph be rewired during the call.
    const NodeInput input = inputs_[layer];
    if (!input.node) continue;
    const bool shows = layer >= lowest && input.shows();
    const RootMotion own = input.node->Advance(seconds, shows ? events : nullptr);
    // A layer whose mask leaves out root motion has still advanced and fired its events.
    if (!shows || (input.mask && !input.mask->coversRootMotion())) continue;
    // With 1 m so far and a layer of 3 m at weight 0.5, an ordinary layer gives 2 m and an
    // additive one 2.5 m.
    motion = Lerp(motion, input.additive ? motion.Then(own) : own, WeightOf(layer));
  }
  return motion;
}

void LayerMixerNodeState::Sample(const SampleContext& context, Pose& pose) {
  // Bones that no showing layer covers keep this rest pose.
  context.skeleton.SetToRest(pose);
  const PosePool::Lease scratch(context.poses);
  for (std::size_t layer = LowestShowingLayer(); layer < inputs_.size(); ++layer) {
    const NodeInput input = inputs_[layer];
    if (!input.shows()) continue;
    input.node->Sample(context, *scratch);
    if (input.additive) {
      context.skeleton.Add(pose, *scratch, WeightOf(layer), input.mask.Get());
    } else {
      context.skeleton.Blend(pose, *scratch, WeightOf(layer), input.mask.Get());
    }
  }
}

}  // namespace engine
