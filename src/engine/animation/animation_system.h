#pragma once

#include <memory>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/core/handle.h"

namespace engine {

class Animator;
struct GraphState;

/// The world's animation phase: every graph's time moves on, then each live animator poses its bones.
class AnimationSystem {
 public:
  AnimationSystem();

  void Add(Animator& animator);
  void Remove(Animator& animator);
  /// A graph that has begun to play. It stays until it is found stopped.
  void Add(const std::shared_ptr<GraphState>& graph);

 private:
  void AdvanceGraphs(float frameTime);
  void Animate(float frameTime);

  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<Animator>> due_;  // a copy to walk, since listeners switch animators on and off
  std::vector<std::weak_ptr<GraphState>> graphs_;
  PosePool poses_;
};

}  // namespace engine
