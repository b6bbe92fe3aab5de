/*
 * Keeps parameter values in a list parallel to the machine's parameters, so one index serves both,
 * and tests transitions against them. Values are converted to their kind on the way in, which lets
 * the conditions compare plain doubles. A trigger stays set until ClearTriggersOf is called for a
 * transition that tests it. The machine is held by reference and must outlive this object.
 */
#include "engine/animation/parameter_values.h"

#include <algorithm>

#include "engine/animation/state_machine.h"

namespace engine {
namespace {

double Converted(double value, ParameterKind kind) {
  if (kind == ParameterKind::Float) return static_cast<float>(value);
  // Drops the fraction towards zero: 2.7 becomes 2 and -2.7 becomes -2.
  if (kind == ParameterKind::Integer) return std::trunc(value);
  return value != 0 ? 1 : 0;
}

bool Passes(double value, const TransitionCondition& condition) {
  switch (condition.test) {
    case ConditionTest::IsSet: return value != 0;
    case ConditionTest::IsClear: return value == 0;
    case ConditionTest::Greater: return value > condition.value;
    case ConditionTest::Less: return value < condition.value;
    case ConditionTest::Equal: return value == condition.value;
    case ConditionTest::NotEqual: return value != condition.value;
  }
  return false;
}

}  // namespace

ParameterValues::ParameterValues(const StateMachine& machine) : machine_(machine) {
  for (const AnimatorParameter& parameter : machine.parameters) {
    values_.push_back(Converted(parameter.initial, parameter.kind));
  }
}

double ParameterValues::Get(std::string_view name) const { return Get(machine_.IndexOfParameter(name)); }

void ParameterValues::Set(std::string_view name, double value) {
  const int index = machine_.IndexOfParameter(name);
  // An unknown name has a negative index and is ignored here, while Get reads it as 0.
  if (index >= 0 && std::isfinite(value)) values_[index] = Converted(value, machine_.parameters[index].kind);
}

bool ParameterValues::IsTrigger(int index) const {
  return index >= 0 && machine_.parameters[index].kind == ParameterKind::Trigger;
}

// A transition without conditions passes. An unknown parameter counts as 0, so IsClear holds for
// it and IsSet does not.
bool ParameterValues::Satisfy(const StateTransition& transition) const {
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const TransitionCondition& each) { return Passes(Get(each.parameterIndex), each); });
}

// Only a trigger that is set now counts; one that is merely tested for being clear does not.
bool ParameterValues::UsesTrigger(const StateTransition& transition) const {
  return std::any_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const TransitionCondition& each) {
                       return IsTrigger(each.parameterIndex) && Get(each.parameterIndex) != 0;
                     });
}

void ParameterValues::ClearTriggersOf(const StateTransition& transition) {
  for (const TransitionCondition& condition : transition.conditions) {
    // Whatever the condition tests, its trigger is cleared; parameters of other kinds keep their
    // values.
    if (IsTrigger(condition.parameterIndex)) values_[condition.parameterIndex] = 0;
  }
}

}  // namespace engine
