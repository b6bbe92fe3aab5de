/*
 * Tests a machine's settings for what the player takes for granted: unique names, destinations
 * that exist, groups that own a state, and transitions that cannot fire frame after frame by
 * themselves. Run goes through the parameters, states, groups, any-state transitions and start in
 * turn. A broken rule goes to the data node's Fail, together with the name of the place.
 */
#include <fmt/core.h>

#include <algorithm>

#include "engine/animation/state_machine.h"
#include "engine/core/data_node.h"

namespace engine {
namespace {

/// Places are given by name, because a file that builds on another need not hold the entry at fault.
class StateMachineCheck {
 public:
  // Holds references only, so the machine and the node must outlive the check.
  StateMachineCheck(const StateMachine& machine, const DataNode& node) : machine_(machine), node_(node) {}

  void Run() const {
    for (const AnimatorParameter& parameter : machine_.parameters) {
      // The lookup yields the first namesake. If entries 0 and 3 are both called "Speed", entry 3
      // finds the address of entry 0 and fails. The index cannot be -1, since the parameter itself
      // is in the list.
      const bool unique = &machine_.parameters[machine_.IndexOfParameter(parameter.name)] == &parameter;
      Require(unique && !parameter.name.empty(), Place("parameter", parameter.name), "it needs a name of its own");
    }
    for (const AnimatorState& state : machine_.states) CheckState(state);
    for (const StateGroup& group : machine_.groups) CheckGroup(group);
    CheckWaysOut(machine_.anyStateTransitions, "anyStateTransitions");
    if (!machine_.start.empty()) CheckDestination(machine_.start, "start");
  }

 private:
  static std::string Place(std::string_view kind, std::string_view name) {
    return fmt::format("{} \"{}\"", kind, name);
  }

  void Require(bool holds, std::string_view place, std::string_view problem) const {
    if (!holds) node_.Fail(fmt::format("{}: {}", place, problem));
  }

  void RequireKnown(bool known, std::string_view place, std::string_view kind, std::string_view name) const {
    Require(known, place, "there is no " + Place(kind, name));
  }

  void CheckParameter(std::string_view name, std::string_view place) const {
    RequireKnown(machine_.IndexOfParameter(name) >= 0, place, "parameter", name);
  }

  void CheckDestination(std::string_view name, std::string_view place) const {
    // States and groups share one set of destination names, so either kind will do.
    RequireKnown(machine_.FindState(name) != nullptr || machine_.FindGroup(name) != nullptr, place, "state or group",
                 name);
  }

  void CheckTransition(const StateTransition& transition, std::string_view place) const {
    CheckDestination(transition.to, place);
    for (const TransitionCondition& condition : transition.conditions) CheckParameter(condition.parameter, place);
  }

  bool UsesTrigger(const StateTransition& transition) const {
    return std::any_of(transition.conditions.begin(), transition.conditions.end(), [&](const auto& condition) {
      // Goes by the name, because `parameterIndex` means nothing until IndexConditions has run. An
      // unknown parameter counts as no trigger.
      const int index = machine_.IndexOfParameter(condition.parameter);
      return index >= 0 && machine_.parameters[index].kind == ParameterKind::Trigger;
    });
  }

  /// Whether entering the group chooses the state whatever the parameters, so that a way into it from there leads back.
  bool AlwaysEnters(std::string_view groupName, std::string_view state) const {
    const StateGroup* group = machine_.FindGroup(groupName);
    if (group == nullptr || state.empty()) return group != nullptr;
    const AnimatorState* first = machine_.FirstStateOf(*group);
    // The first state must match too, since it is the fallback when no entry's conditions hold.
    // With states Idle and Walk and no entries, Idle is certain and the answer for it is true; one
    // entry to Walk makes it false, as the choice then depends on parameters.
    return first != nullptr && first->name == state &&
           std::all_of(group->entries.begin(), group->entries.end(),
                       [&](const StateTransition& entry) { return entry.to == state; });
  }

  /// `here` and `hereToo` name the state and group that the transitions lead out of. One that leads back there needs a
  /// trigger or an exit time, or a bool that holds would start it over each frame.
  void CheckWaysOut(const std::vector<StateTransition>& transitions, std::string_view place, std::string_view here = {},
                    std::string_view hereToo = {}) const {
    for (const StateTransition& transition : transitions) {
      CheckTransition(transition, place);
      // With neither, nothing would hold the transition back, and it would be due as soon as its
      // state began.
      Require(!transition.conditions.empty() || transition.exitTime > 0, place,
              Place("the transition to", transition.to) + " needs a condition or an exit time");
      // An empty `to` must not match the empty defaults of `here` and `hereToo`. The any-state
      // transitions pass neither name, so none of them counts as leading back here; the player
      // judges those against the state it is in.
      const bool back = !transition.to.empty() &&
                        (transition.to == here || (transition.to == hereToo && AlwaysEnters(hereToo, here)));
      Require(!back || transition.exitTime > 0 || UsesTrigger(transition), place,
              Place("the transition to", transition.to) + ", where it is already, needs a trigger or an exit time");
    }
  }

  void CheckState(const AnimatorState& state) const {
    const std::string place = Place("state", state.name);
    // A group of the same name is refused as well, because the player looks for a group first and
    // could then not reach this state by name.
    const bool unique = machine_.FindState(state.name) == &state && machine_.FindGroup(state.name) == nullptr;
    Require(unique && !state.name.empty(), place, "it needs a name of its own");
    if (!state.group.empty()) RequireKnown(machine_.FindGroup(state.group) != nullptr, place, "group", state.group);
    CheckWaysOut(state.transitions, place, state.name, state.group);
    // What follows concerns blends alone. A state with one clip, or with nothing to play, is done
    // here.
    if (state.blend.empty()) return;

    Require(!state.clip, place, "it has both a clip and a blend");
    CheckParameter(state.xParameter, place);
    if (!state.yParameter.empty()) CheckParameter(state.yParameter, place);
    for (const BlendPoint& point : state.blend) {
      // A negative speed passes, as it means playing backwards.
      Require(point.clip && point.speed != 0, place, "each point of a blend needs a clip and a speed other than 0");
    }
  }

  void CheckGroup(const StateGroup& group) const {
    const std::string place = Place("group", group.name);
    // A clash with a state's name needs no test here, since CheckState makes it from the other
    // side.
    Require(machine_.FindGroup(group.name) == &group && !group.name.empty(), place, "it needs a name of its own");
    // The player dereferences a group's first state without a test, so an empty group must not get
    // through.
    Require(machine_.FirstStateOf(group) != nullptr, place, "no state belongs to it");
    // Only a way back to the group itself is caught here. Whether a transition to one of its
    // states leads back depends on the state being played, which the player finds out.
    CheckWaysOut(group.transitions, place, group.name);
    for (const StateTransition& entry : group.entries) {
      CheckTransition(entry, place);
      const AnimatorState* state = machine_.FindState(entry.to);
      // The name of a group fails too, even this one's, as FindState knows states only. An entry
      // may lack conditions, unlike a way out, and then serves as a default.
      Require(state != nullptr && state->group == group.name, place, "an entry must lead to one of its own states");
    }
  }

  const StateMachine& machine_;
  const DataNode& node_;
};

}  // namespace

void StateMachine::CheckSettings(const DataNode& node) const { StateMachineCheck(*this, node).Run(); }

}  // namespace engine
