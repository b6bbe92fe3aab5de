#pragma once

#include <vector>

#include "engine/animation/root_motion.h"
#include "engine/core/geometry.h"

namespace engine {

class Animator;

/// The pose on its way through a graph.
class AnimationStream {
 public:
  AnimationStream(Animator& animator, std::vector<Transform>& pose) : animator_(animator), pose_(pose) {}

  bool isHumanoid() const;
  /// Bends the limbs to the animator's IK targets of this frame. Does nothing on a skeleton that is not humanoid.
  void SolveIk();

 private:
  Animator& animator_;
  std::vector<Transform>& pose_;
};

/// What a script node does to the mix of its inputs.
class AnimationJob {
 public:
  virtual ~AnimationJob() = default;

  virtual void ProcessRootMotion(RootMotion& /*motion*/) {}
  virtual void ProcessAnimation(AnimationStream& stream) = 0;
};

}  // namespace engine
