#pragma once

#include <memory>

#include "engine/core/handle.h"

namespace engine {

class AnimationClip;
class BodyMask;
class NodeState;

/// Refers to a node of an AnimationGraph; copies refer to the same node. One that was never set, or whose graph is
/// destroyed, is not valid: it ignores every change and reads as 0. A node that is neither connected nor referred to
/// is freed.
class GraphNode {
 public:
  bool valid() const { return state() != nullptr; }

  /// Multiplies the speeds of all nodes below it.
  float speed() const;
  void SetSpeed(float speed);
  /// Seconds, unwrapped. It runs while the graph plays and the node is connected to its output, at any weight.
  double time() const;
  /// Takes the nodes below it to the same time. The jump fires no events and gives no root motion.
  void SetTime(double seconds);

  /// A node plays from its creation on. A paused one, and all below it, hold their pose.
  bool playing() const;
  void Play();
  void Pause();

 protected:
  /// Null when not valid.
  NodeState* state() const;

 private:
  friend class AnimationGraph;
  friend class MixerNode;

  std::shared_ptr<NodeState> state_;
};

/// Plays a clip; an absent clip shows the rest pose.
class ClipNode : public GraphNode {
 public:
  Handle<AnimationClip> clip() const;
};

/// Blends its inputs by their shares of the total weight. Input numbers out of range are ignored.
class MixerNode : public GraphNode {
 public:
  /// Not valid for a free input.
  GraphNode input(int index) const;
  /// Replaces what was there and takes `node` from where it was. Does nothing for a node that is not valid, belongs
  /// to another graph or would close a loop.
  void Connect(int index, const GraphNode& node, float weight);
  void Disconnect(int index);

  float weight(int index) const;
  /// Held to 0..1.
  void SetWeight(int index, float weight);
};

/// Lays each input, by its weight, over those before it. Input 0 is the base and shows in full at any weight above 0.
class LayerMixerNode : public MixerNode {
 public:
  /// An absent mask stands for the whole body.
  void SetMask(int index, const Handle<BodyMask>& mask);
  /// An additive layer adds its difference from the rest pose.
  void SetAdditive(int index, bool additive);
};

}  // namespace engine
