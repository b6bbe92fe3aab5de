/*
 * Creates animation graphs and their nodes, and starts, stops and destroys them. An AnimationGraph
 * is a handle: its copies share one GraphState, so destroying through one makes all of them
 * invalid, and Play and Stop then do nothing. Nodes are tied to the graph that made them, and
 * SetSource picks the one the graph plays from.
 */
#include "engine/animation/animation_graph.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/node_state.h"
#include "engine/scene/world.h"

namespace engine {

AnimationGraph AnimationGraph::Create(std::string name, const Handle<Animator>& animator) {
  AnimationGraph graph;
  graph.state_ = std::make_shared<GraphState>();
  graph.state_->name = std::move(name);
  if (animator) animator->Bind(graph.state_);
  return graph;
}

bool AnimationGraph::valid() const { return state_ && !state_->destroyed; }

bool AnimationGraph::playing() const { return valid() && state_->playing; }

std::string_view AnimationGraph::name() const { return valid() ? state_->name : std::string_view(); }

void AnimationGraph::Play() {
  if (!valid()) return;
  state_->playing = true;
  // Registers the state once. Stop leaves `listed` set, so playing again after a stop does not add
  // it twice.
  if (!std::exchange(state_->listed, true)) World::Service<AnimationSystem>().Add(state_);
}

void AnimationGraph::Stop() {
  if (valid()) state_->playing = false;
}

void AnimationGraph::Destroy() {
  if (!valid()) return;
  Stop();
  state_->destroyed = true;
  // Lets go of the node tree even while other handles still hold the state.
  state_->source = nullptr;
}

template <class Node>
Node AnimationGraph::Adopt(std::shared_ptr<NodeState> state) {
  // The node refers to its graph weakly. A strong reference would form a cycle with `source` and
  // keep both alive.
  state->graph = state_;
  Node node;
  node.state_ = std::move(state);
  return node;
}

ClipNode AnimationGraph::CreateClip(const Handle<AnimationClip>& clip) {
  return Adopt<ClipNode>(std::make_shared<ClipNodeState>(clip));
}

MixerNode AnimationGraph::CreateMixer(int inputCount) { return CreateScript(nullptr, inputCount); }

LayerMixerNode AnimationGraph::CreateLayerMixer(int inputCount) {
  return Adopt<LayerMixerNode>(std::make_shared<LayerMixerNodeState>(inputCount));
}

MixerNode AnimationGraph::CreateScript(std::shared_ptr<AnimationJob> job, int inputCount) {
  return Adopt<MixerNode>(std::make_shared<MixerNodeState>(inputCount, std::move(job)));
}

void AnimationGraph::SetSource(const GraphNode& node) {
  // A node that another graph made is ignored, and the present source stays.
  if (node.valid() && node.state_->graph.lock() == state_) state_->source = node.state_;
}

}  // namespace engine
