/*
 * Answers lookups by name with a linear search in which the first of several namesakes wins.
 * Results point or index into the machine's own vectors, so they go stale when those are reordered
 * or grow. IndexConditions stores such indices in the conditions, and therefore has to run after
 * the parameters are final.
 */
#include "engine/animation/state_machine.h"

#include <algorithm>

#include "engine/assets/asset_loader.h"

namespace engine {
namespace {

template <class Record>
const Record* FindNamed(const std::vector<Record>& records, std::string_view name) {
  const auto found =
      std::find_if(records.begin(), records.end(), [&](const Record& each) { return each.name == name; });
  return found != records.end() ? &*found : nullptr;
}

}  // namespace

DEFINE_SETTINGS(AnimatorParameter);
DEFINE_SETTINGS(TransitionCondition);
DEFINE_SETTINGS(StateTransition);
DEFINE_SETTINGS(BlendPoint);
DEFINE_SETTINGS(AnimatorState);
DEFINE_SETTINGS(StateGroup);
REGISTER_DATA_ASSET(StateMachine);

// Strips one leading mark only: "!Jump" becomes `Jump` with IsClear, "Jump" stays whole with
// IsSet. `value` is left as it was.
void TransitionCondition::ReadShortForm(const DataNode& node) {
  const bool negated = node.AsText().starts_with('!');
  parameter = node.AsText().substr(negated ? 1 : 0);
  test = negated ? ConditionTest::IsClear : ConditionTest::IsSet;
}

int StateMachine::IndexOfParameter(std::string_view parameter) const {
  const AnimatorParameter* found = FindNamed(parameters, parameter);
  // FindNamed returns an address inside `parameters`, so the distance from its start is the index:
  // 2 for the third entry.
  return found != nullptr ? static_cast<int>(found - parameters.data()) : -1;
}

const AnimatorState* StateMachine::FindState(std::string_view stateName) const { return FindNamed(states, stateName); }

const StateGroup* StateMachine::FindGroup(std::string_view groupName) const { return FindNamed(groups, groupName); }

const AnimatorState* StateMachine::FirstStateOf(const StateGroup& group) const {
  for (const AnimatorState& state : states) {
    if (state.group == group.name) return &state;
  }
  return nullptr;
}

bool StateMachine::hasClips() const {
  return std::any_of(states.begin(), states.end(),
                     [](const AnimatorState& state) { return state.clip || !state.blend.empty(); });
}

void StateMachine::IndexConditions() {
  const auto index = [this](std::vector<StateTransition>& transitions) {
    for (StateTransition& transition : transitions) {
      for (TransitionCondition& condition : transition.conditions) {
        // A name that no parameter bears leaves -1 here.
        condition.parameterIndex = IndexOfParameter(condition.parameter);
      }
    }
  };
  index(anyStateTransitions);
  for (AnimatorState& state : states) index(state.transitions);
  for (StateGroup& group : groups) {
    index(group.entries);
    index(group.transitions);
  }
}

}  // namespace engine
