/*
 * Plays one state, either a single clip or a blend whose weights follow two parameters. Advance
 * updates the weights first, since the playing rate depends on them, then moves the shared
 * normalised time and gathers motion and events over that span. Sample and Describe read the
 * result without changing it. The state is held by pointer and must outlive the visit.
 */
#include "engine/animation/playing_state.h"

#include <algorithm>
#include <limits>

#include "engine/animation/blend_weights.h"
#include "engine/animation/parameter_values.h"
#include "engine/animation/state_machine.h"

namespace engine {
namespace {

/// A still pose, or no clip at all, counts as one second, so that exit times are reached.
float LengthOf(const Handle<AnimationClip>& clip) { return clip && clip->length() > 0 ? clip->length() : 1; }

/// The times and speeds are reported as floats, and any finite speed in the settings must keep them finite.
constexpr double kLargest = std::numeric_limits<float>::max();

}  // namespace

PlayingState::PlayingState(const StateMachine& machine, const AnimatorState& state, const ParameterValues& parameters)
    : state_(&state),
      xParameter_(machine.IndexOfParameter(state.xParameter)),
      yParameter_(machine.IndexOfParameter(state.yParameter)) {
  if (state.blend.empty()) {
    // A single clip keeps weight 1 for good. It has no wanted weights, so MoveWeights must not run
    // for it.
    parts_.push_back({state.clip, 1, 1});
    return;
  }
  for (const BlendPoint& point : state.blend) parts_.push_back({point.clip, point.speed, 0});
  AimWeights(parameters);
  // A full step, so that the visit starts at its wanted weights instead of fading in from 0.
  MoveWeights(1);
}

void PlayingState::AimWeights(const ParameterValues& parameters) {
  const Vector2 at(static_cast<float>(parameters.Get(xParameter_)), static_cast<float>(parameters.Get(yParameter_)));
  // Empty before the first call, so the weights are worked out at least once.
  if (aimedAt_ == at) return;
  aimedAt_ = at;
  ComputeBlendWeights(*state_, at, wantedWeights_);
}

void PlayingState::MoveWeights(float step) {
  float widestGap = 0;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    widestGap = std::max(widestGap, std::abs(wantedWeights_[i] - parts_[i].weight));
  }
  // All go the same share of their way, which keeps their sum at 1.
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    float& weight = parts_[i].weight;
    // From 1, 0, 0 towards 0, 0.5, 0.5 with a step of 0.25, the widest gap is 1 and the weights
    // become 0.75, 0.125, 0.125. With no gap left the first branch is taken, which avoids 0 / 0.
    weight = step >= widestGap ? wantedWeights_[i] : Lerp(weight, wantedWeights_[i], step / widestGap);
  }
}

// The first of equals wins.
const PlayingState::Part& PlayingState::heaviest() const {
  return *std::max_element(parts_.begin(), parts_.end(),
                           [](const Part& a, const Part& b) { return a.weight < b.weight; });
}

double PlayingState::rate() const {
  double secondsPerPlay = 0;
  for (const Part& part : parts_) {
    // Half a clip of 1 s and half of 0.5 s make 0.75 s a play, a rate of 1.33. A weighted part of
    // speed 0 makes the sum infinite and the rate 0. Parts of weight 0 are passed over, as 0 / 0
    // would spoil the sum.
    if (part.weight > 0) secondsPerPlay += part.weight * LengthOf(part.clip) / std::abs(double{part.speed});
  }
  return secondsPerPlay > 0 ? std::min(std::abs(state_->speed) / secondsPerPlay, kLargest) : 0;
}

// Two negative speeds cancel out.
bool PlayingState::PlaysBackwards(const Part& part) const { return part.speed * state_->speed < 0; }

double PlayingState::ClipTime(const Part& part, double normalizedTime) const {
  // At 0.25, a 2 s clip played backwards is at 1.5 s; after the first play its time falls below 0.
  return (PlaysBackwards(part) ? 1 - normalizedTime : normalizedTime) * LengthOf(part.clip);
}

CurrentState PlayingState::Describe() const {
  const Part& part = heaviest();
  // In clip seconds per second for the heaviest clip, limited before the cast so that it fits a
  // float.
  const auto speed = static_cast<float>(std::min(rate() * LengthOf(part.clip), kLargest));
  return {state_->name, part.clip, PlaysBackwards(part) ? -speed : speed, static_cast<float>(normalizedTime_)};
}

RootMotion PlayingState::Advance(float seconds, const ParameterValues& parameters, std::vector<std::string>& events) {
  if (!state_->blend.empty()) {
    AimWeights(parameters);
    // With a blend time of 0.2 s, a frame of 0.05 s lets a weight change by at most 0.25.
    MoveWeights(state_->blendTime > 0 ? seconds / state_->blendTime : 1);
  }
  const double before = normalizedTime_;
  normalizedTime_ = std::min(normalizedTime_ + seconds * rate(), kLargest);

  const Part& leader = heaviest();
  RootMotionMix motion;
  for (const Part& part : parts_) {
    if (part.weight <= 0 || !part.clip) continue;
    const double from = ClipTime(part, before);
    const double to = ClipTime(part, normalizedTime_);
    motion.Add(part.weight, part.clip->RootMotionBetween(from, to));
    // A `before` of 0 marks the start of the visit. If the leader has no clip, no events fire.
    if (&part == &leader) part.clip->CollectEvents(from, to, before == 0, events);
  }
  return motion.mean();
}

void PlayingState::Sample(Skeleton& skeleton, Pose& pose, PosePool& poses) const {
  PoseMix mix(skeleton, pose, poses);
  for (const Part& part : parts_) {
    // A part without a clip adds no pose, though its weight still counts in rate().
    if (!part.clip) continue;
    mix.Add(part.weight, [&](Pose& sampled) { skeleton.Sample(*part.clip, ClipTime(part, normalizedTime_), sampled); });
  }
  mix.Finish();
}

}  // namespace engine
