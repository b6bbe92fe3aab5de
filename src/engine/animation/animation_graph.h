#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animation_job.h"
#include "engine/animation/graph_node.h"

namespace engine {

struct GraphState;

/// Refers to a tree of nodes that, while it plays, drives an animator in place of its state machine: the pose, the
/// events and the root motion are the graph's. Of two playing graphs the newer wins. Its time is game time.
///
///   AnimationGraph graph = AnimationGraph::Create("Attack", animator);
///   graph.SetSource(graph.CreateClip(clip));
///   graph.Play();
///
/// Copies refer to the same graph. One that was never set or is destroyed is not valid and makes no valid nodes.
class AnimationGraph {
 public:
  /// A stopped graph whose output is bound to `animator`. Without a live animator only its time runs.
  static AnimationGraph Create(std::string name, const Handle<Animator>& animator);

  bool valid() const;
  bool playing() const;
  std::string_view name() const;
  void Play();
  /// It stays valid, and Play resumes it.
  void Stop();
  /// Its nodes die with it.
  void Destroy();

  ClipNode CreateClip(const Handle<AnimationClip>& clip);
  MixerNode CreateMixer(int inputCount);
  LayerMixerNode CreateLayerMixer(int inputCount);
  /// A script node: a mixer that runs `job` over its result.
  MixerNode CreateScript(std::shared_ptr<AnimationJob> job, int inputCount = 1);

  /// The node that the output shows; a graph without one drives nothing. Ignores a foreign or invalid node.
  void SetSource(const GraphNode& node);

  bool operator==(const AnimationGraph&) const = default;

 private:
  template <class Node>
  Node Adopt(std::shared_ptr<NodeState> state);

  std::shared_ptr<GraphState> state_;
};

}  // namespace engine
