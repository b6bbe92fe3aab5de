#pragma once

#include <string_view>
#include <vector>

namespace engine {

class StateMachine;
struct StateTransition;

/// One animator's values of the parameters of its state machine. An index of -1 is an unknown parameter.
class ParameterValues {
 public:
  explicit ParameterValues(const StateMachine& machine);

  double Get(int index) const { return index >= 0 ? values_[index] : 0; }
  double Get(std::string_view name) const;
  /// Converts to the parameter's kind, and ignores a value that is not finite.
  void Set(std::string_view name, double value);

  bool Satisfy(const StateTransition& transition) const;
  bool UsesTrigger(const StateTransition& transition) const;
  void ClearTriggersOf(const StateTransition& transition);

 private:
  bool IsTrigger(int index) const;

  const StateMachine& machine_;
  std::vector<double> values_;  // a double holds every float and every int
};

}  // namespace engine
