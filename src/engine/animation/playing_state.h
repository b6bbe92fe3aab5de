#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/root_motion.h"
#include "engine/animation/skeleton.h"

namespace engine {

class ParameterValues;
struct AnimatorState;

/// One visit of a state: its time and the weights of its clips, which all share one normalised time.
class PlayingState {
 public:
  PlayingState(const StateMachine& machine, const AnimatorState& state, const ParameterValues& parameters);

  const AnimatorState& state() const { return *state_; }
  double normalizedTime() const { return normalizedTime_; }
  CurrentState Describe() const;

  /// Only the clip with the most weight fires events, so that a blend of two gaits has one set of footsteps.
  RootMotion Advance(float seconds, const ParameterValues& parameters, std::vector<std::string>& events);
  void Sample(Skeleton& skeleton, Pose& pose, PosePool& poses) const;

 private:
  struct Part {
    Handle<AnimationClip> clip;
    float speed;
    float weight;
  };

  void AimWeights(const ParameterValues& parameters);
  /// `step` is the most that a weight may change.
  void MoveWeights(float step);
  const Part& heaviest() const;
  /// Plays a second.
  double rate() const;
  double ClipTime(const Part& part, double normalizedTime) const;
  bool PlaysBackwards(const Part& part) const;

  const AnimatorState* state_;
  int xParameter_;
  int yParameter_;
  std::vector<Part> parts_;  // never empty
  std::vector<float> wantedWeights_;
  std::optional<Vector2> aimedAt_;
  double normalizedTime_ = 0;
};

}  // namespace engine
