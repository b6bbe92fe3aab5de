/*
 * Turns calls on node references into changes of the shared node states. A call first asks
 * state(), which gives nothing once the graph is gone or destroyed, and mixer calls then look up
 * the numbered input, which can fail as well. Either failure ends the call without effect.
 */
#include "engine/animation/graph_node.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/node_state.h"

namespace engine {
namespace {

NodeInput* InputOf(NodeState* node, int index) { return node != nullptr ? node->InputAt(index) : nullptr; }

}  // namespace

// A node refers to its graph weakly, so holding a node does not keep the graph alive. The returned
// pointer is good only while something, such as this reference, holds the node.
NodeState* GraphNode::state() const {
  const std::shared_ptr<GraphState> graph = state_ ? state_->graph.lock() : nullptr;
  return graph && !graph->destroyed ? state_.get() : nullptr;
}

float GraphNode::speed() const { return valid() ? state_->speed : 0; }

void GraphNode::SetSpeed(float speed) {
  if (valid() && std::isfinite(speed)) state_->speed = speed;
}

double GraphNode::time() const { return valid() ? state_->time() : 0; }

void GraphNode::SetTime(double seconds) {
  if (valid() && std::isfinite(seconds)) state_->JumpTo(seconds);
}

bool GraphNode::playing() const { return valid() && !state_->paused; }

void GraphNode::Play() {
  if (valid()) state_->paused = false;
}

void GraphNode::Pause() {
  if (valid()) state_->paused = true;
}

Handle<AnimationClip> ClipNode::clip() const {
  // The cast gives null both for an invalid node and for one of another kind.
  const auto* node = dynamic_cast<const ClipNodeState*>(state());
  return node != nullptr ? node->clip() : nullptr;
}

GraphNode MixerNode::input(int index) const {
  GraphNode node;
  if (const NodeInput* input = InputOf(state(), index)) node.state_ = input->node;
  return node;
}

void MixerNode::Connect(int index, const GraphNode& node, float weight) {
  NodeInput* input = InputOf(state(), index);
  // An input that was found also proves that this mixer is valid, so `state_` may be used from
  // here on.
  if (input == nullptr || !node.valid()) return;
  // A mixer that already lies within `node` cannot take it as an input, since the tree would then
  // contain itself.
  if (node.state_->graph.lock() != state_->graph.lock() || state_->IsWithin(*node.state_)) return;
  state_->Connect(*input, node.state_);
  // A weight that is not finite is ignored here, yet the connection stays made.
  SetWeight(index, weight);
}

void MixerNode::Disconnect(int index) {
  if (NodeInput* input = InputOf(state(), index)) state_->Connect(*input, nullptr);
}

float MixerNode::weight(int index) const {
  const NodeInput* input = InputOf(state(), index);
  return input != nullptr ? input->weight : 0;
}

void MixerNode::SetWeight(int index, float weight) {
  NodeInput* input = InputOf(state(), index);
  if (input != nullptr && std::isfinite(weight)) input->weight = Clamp01(weight);
}

void LayerMixerNode::SetMask(int index, const Handle<BodyMask>& mask) {
  // The mask is kept by the input and not by the node, so it can be set while the input is still
  // free.
  if (NodeInput* input = InputOf(state(), index)) input->mask = mask;
}

void LayerMixerNode::SetAdditive(int index, bool additive) {
  if (NodeInput* input = InputOf(state(), index)) input->additive = additive;
}

}  // namespace engine
