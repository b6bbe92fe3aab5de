#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/parameter_values.h"
#include "engine/animation/playing_state.h"

namespace engine {

struct StateGroup;

/// One run of a state machine on one animator, from its activation to its deactivation.
class StateMachinePlayer {
 public:
  /// The machine must have a state.
  explicit StateMachinePlayer(StateMachine& machine);

  const Handle<StateMachine>& machine() const { return machine_; }
  ParameterValues& parameters() { return parameters_; }
  const PlayingState& current() const { return visits_.back().playing; }

  /// Takes at most one transition, which runs the behaviours' callbacks, and lets time pass.
  RootMotion Advance(Animator& animator, float seconds, std::vector<std::string>& events);
  /// Whether its first Advance has told the behaviours that the machine was entered.
  bool started() const { return started_; }
  /// Tells the behaviours that the present state, its group and the whole machine were left, once.
  void Leave(Animator& animator);
  void Sample(Skeleton& skeleton, Pose& pose, PosePool& poses);

 private:
  /// A state that shows. Each fades in over all before it, so a transition can be cut short without a jump.
  struct Visit {
    PlayingState playing;
    float fadeDuration;
    float fade;  // 0..1
  };

  void Start(Animator& animator);
  const StateTransition* DueTransition() const;
  bool LeadsBack(const StateTransition& transition) const;
  /// The first due of a state's or group's own transitions.
  const StateTransition* FirstDue(const std::vector<StateTransition>& transitions) const;
  bool IsDue(const StateTransition& transition) const;
  void Take(Animator& animator, const StateTransition& transition);
  /// Enters the state or group of that name, coming from the group `from`, if any.
  void Enter(Animator& animator, std::string_view destination, const StateGroup* from, float fadeDuration);
  /// The first of the group's entries whose conditions hold, if any.
  const StateTransition* DueEntry(const StateGroup& group) const;
  /// The state that entering the group would choose now.
  const AnimatorState& EntryOf(const StateGroup& group) const;
  /// The same, using up the triggers of the entry taken.
  const AnimatorState& ChooseEntry(const StateGroup& group);
  void Show(const AnimatorState& state, float fadeDuration);
  void AdvanceFades(float seconds);

  Handle<StateMachine> machine_;
  ParameterValues parameters_;
  std::vector<Visit> visits_;  // oldest first, never empty
  const StateGroup* group_ = nullptr;
  // What the behaviours have heard was entered and not yet left. Each is struck off before they hear it was left, so
  // that one that deactivates the character meanwhile, which leaves all, has none of them told twice.
  const AnimatorState* enteredState_ = nullptr;
  const StateGroup* enteredGroup_ = nullptr;
  bool started_ = false;
};

}  // namespace engine
