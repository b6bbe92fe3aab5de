/*
 * Plays a state machine for an animator as a list of visits, oldest first, each a playing state
 * with the share to which it has faded in. Advance starts the machine if need be, takes at most
 * one transition, moves the fades on and mixes the root motion; Sample then lays the poses over
 * one another with the same shares. Behaviours hear of the machine, its groups and its states as
 * they are entered and left. `started_`, `enteredGroup_` and `enteredState_` record what was
 * announced, so that an exit is told once.
 */
#include "engine/animation/state_machine_player.h"

#include <utility>

#include "engine/animation/state_machine.h"
#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr std::size_t kMostVisits = 4;
constexpr std::string_view kWholeMachine;

/// The state of that name, or the first state of the group of that name; null when there is neither.
const AnimatorState* FirstStateAt(const StateMachine& machine, std::string_view destination) {
  // A group goes before a state of the same name.
  const StateGroup* group = machine.FindGroup(destination);
  return group != nullptr ? machine.FirstStateOf(*group) : machine.FindState(destination);
}

void TellEntered(Animator& animator, std::string_view name) {
  animator.object().Notify<StateMachineBehaviour>([&](StateMachineBehaviour& behaviour) {
    if (behaviour.watched == name) behaviour.OnStateMachineEnter(animator);
  });
}

/// A deactivation puts the behaviours to rest before the animator, which then leaves its machine: those that went to
/// rest with the character still hear of it, the last that they hear.
void TellLeft(Animator& animator, std::string_view name) {
  const SceneObject& object = animator.object();
  for (const Handle<StateMachineBehaviour>& behaviour : object.GetComponents<StateMachineBehaviour>()) {
    if (!behaviour || behaviour->watched != name) continue;
    // A behaviour switched off by its own flag is not resting in this sense and hears nothing.
    const bool resting = !object.activeInHierarchy() && behaviour->enabled() && behaviour->created();
    if (behaviour->live() || (resting && !behaviour->dying())) {
      Guarded(*behaviour, [&] { behaviour->OnStateMachineExit(animator); });
    }
  }
}

}  // namespace

StateMachinePlayer::StateMachinePlayer(StateMachine& machine) : machine_(machine), parameters_(machine) {
  machine.IndexConditions();
  const AnimatorState* start = FirstStateAt(machine, machine.start);
  // Something is on show before the first Advance, though no behaviour has been told yet. An
  // unknown start falls back to the first state, so the machine needs at least one.
  Show(start != nullptr ? *start : machine.states.front(), 0);
}

void StateMachinePlayer::Start(Animator& animator) {
  started_ = true;
  TellEntered(animator, kWholeMachine);
  // Chooses again, this time by the group's entries, which the constructor passed over. The fade
  // of 0 makes the new visit replace the constructor's outright.
  Enter(animator, machine_->start.empty() ? current().state().name : machine_->start, nullptr, 0);
}

void StateMachinePlayer::Leave(Animator& animator) {
  // Each mark is cleared before the behaviours are told, so a second call finds nothing left to
  // announce. The order runs from the inside out: state, group, machine.
  if (!std::exchange(started_, false)) return;
  if (const AnimatorState* state = std::exchange(enteredState_, nullptr)) TellLeft(animator, state->name);
  if (const StateGroup* group = std::exchange(enteredGroup_, nullptr)) TellLeft(animator, group->name);
  TellLeft(animator, kWholeMachine);
}

RootMotion StateMachinePlayer::Advance(Animator& animator, float seconds, std::vector<std::string>& events) {
  if (!started_) Start(animator);
  // Judged by the time reached in the previous call, before this one's seconds are added. A state
  // entered here plays those seconds in full.
  if (const StateTransition* transition = DueTransition()) Take(animator, *transition);
  AdvanceFades(seconds);

  RootMotion motion;
  for (Visit& visit : visits_) {
    // The oldest visit counts in full whatever its fade, as nothing lies beneath it. With later
    // fades of 0.5 and 0.25, the three visits end up with shares of 0.375, 0.375 and 0.25.
    const float weight = &visit == &visits_.front() ? 1 : visit.fade;
    motion = Lerp(motion, visit.playing.Advance(seconds, parameters_, events), weight);
  }
  return motion;
}

void StateMachinePlayer::Sample(Skeleton& skeleton, Pose& pose, PosePool& poses) {
  visits_.front().playing.Sample(skeleton, pose, poses);
  if (visits_.size() == 1) return;
  // One borrowed pose serves the later visits in turn, since each is blended in before the next is
  // sampled.
  const PosePool::Lease fading(poses);
  for (std::size_t i = 1; i < visits_.size(); ++i) {
    visits_[i].playing.Sample(skeleton, *fading, poses);
    skeleton.Blend(pose, *fading, visits_[i].fade);
  }
}

bool StateMachinePlayer::IsDue(const StateTransition& transition) const {
  return current().normalizedTime() >= transition.exitTime && parameters_.Satisfy(transition);
}

bool StateMachinePlayer::LeadsBack(const StateTransition& transition) const {
  const AnimatorState& state = current().state();
  if (transition.to == state.name) return true;
  // A way into its own group leads back only when the group's entry would choose this state again.
  const StateGroup* group = transition.to == state.group ? machine_->FindGroup(state.group) : nullptr;
  return group != nullptr && &EntryOf(*group) == &state;
}

// A transition back to the present state or group would restart it each frame for as long as a bool holds. A trigger
// is used up by taking it, and an exit time is not reached again at once, since entering starts the time over.
const StateTransition* StateMachinePlayer::FirstDue(const std::vector<StateTransition>& transitions) const {
  for (const StateTransition& transition : transitions) {
    if (!IsDue(transition)) continue;
    if (!LeadsBack(transition) || transition.exitTime > 0 || parameters_.UsesTrigger(transition)) return &transition;
  }
  return nullptr;
}

const StateTransition* StateMachinePlayer::DueTransition() const {
  for (const StateTransition& transition : machine_->anyStateTransitions) {
    // An exit time does not excuse a way back here, as it does in FirstDue; only a trigger does.
    if (IsDue(transition) && (!LeadsBack(transition) || parameters_.UsesTrigger(transition))) return &transition;
  }
  // The state's own transitions go before its group's, and within a list the earlier one wins.
  if (const StateTransition* own = FirstDue(current().state().transitions)) return own;
  return group_ != nullptr ? FirstDue(group_->transitions) : nullptr;
}

void StateMachinePlayer::Take(Animator& animator, const StateTransition& transition) {
  // Tested before anything changes, so that a transition to nowhere uses up no triggers and
  // announces no exit.
  if (FirstStateAt(*machine_, transition.to) == nullptr) return;
  // Cleared before Enter, so a trigger that caused the transition cannot also pick the entry of
  // the group it leads to.
  parameters_.ClearTriggersOf(transition);
  if (const AnimatorState* left = std::exchange(enteredState_, nullptr)) TellLeft(animator, left->name);
  Enter(animator, transition.to, group_, transition.duration);
}

void StateMachinePlayer::Enter(Animator& animator, std::string_view destination, const StateGroup* from,
                               float fadeDuration) {
  const AnimatorState* first = FirstStateAt(*machine_, destination);
  if (first == nullptr) return;
  const bool toGroup = machine_->FindGroup(destination) != nullptr;
  group_ = machine_->FindGroup(first->group);
  // Going from one state to another of the same group leaves the group alone. Naming the group as
  // the destination exits and enters it anew, even from within.
  if (toGroup || group_ != from) {
    if (const StateGroup* left = std::exchange(enteredGroup_, nullptr)) TellLeft(animator, left->name);
    enteredGroup_ = group_;
    if (group_ != nullptr) TellEntered(animator, group_->name);
  }
  // `group_` is not null when a group was named, because `first` belongs to that group. The
  // group's behaviours have been told by now, so parameters they changed count in this choice.
  const AnimatorState& state = toGroup ? ChooseEntry(*group_) : *first;
  Show(state, fadeDuration);
  enteredState_ = &state;
  TellEntered(animator, state.name);
}

const StateTransition* StateMachinePlayer::DueEntry(const StateGroup& group) const {
  for (const StateTransition& entry : group.entries) {
    // Only the conditions matter: an entry's exit time and duration are not read.
    if (machine_->FindState(entry.to) != nullptr && parameters_.Satisfy(entry)) return &entry;
  }
  return nullptr;
}

// A mere look, for LeadsBack to ask as often as it likes. ChooseEntry makes the same choice but
// uses up the entry's triggers.
const AnimatorState& StateMachinePlayer::EntryOf(const StateGroup& group) const {
  const StateTransition* entry = DueEntry(group);
  return entry != nullptr ? *machine_->FindState(entry->to) : *machine_->FirstStateOf(group);
}

const AnimatorState& StateMachinePlayer::ChooseEntry(const StateGroup& group) {
  const StateTransition* entry = DueEntry(group);
  if (entry == nullptr) return *machine_->FirstStateOf(group);
  parameters_.ClearTriggersOf(*entry);
  return *machine_->FindState(entry->to);
}

void StateMachinePlayer::Show(const AnimatorState& state, float fadeDuration) {
  if (fadeDuration <= 0) visits_.clear();
  // When the list is full the oldest visit goes, and the next one becomes the base that counts in
  // full.
  if (visits_.size() == kMostVisits) visits_.erase(visits_.begin());
  visits_.push_back({PlayingState(*machine_, state, parameters_), fadeDuration, fadeDuration > 0 ? 0.0F : 1.0F});
}

void StateMachinePlayer::AdvanceFades(float seconds) {
  auto firstShowing = visits_.begin();
  for (auto visit = visits_.begin(); visit != visits_.end(); ++visit) {
    // A fade below 1 implies a duration above 0, as Show starts the others at 1, so this does not
    // divide by 0. With a duration of 0.2, a step of 0.05 adds a quarter.
    if (visit->fade < 1) visit->fade = Clamp01(visit->fade + seconds / visit->fadeDuration);
    if (visit->fade == 1) firstShowing = visit;
  }
  // The last visit that has fully faded in hides those before it, so they are dropped and send no
  // more events. It stays itself, and if none is full nothing goes, so the list does not become
  // empty.
  visits_.erase(visits_.begin(), firstShowing);
}

}  // namespace engine
