#pragma once

#include <exception>
#include <utility>

namespace engine {

class Object;

void LogFailure(const Object& culprit, const std::exception& error);

/// Runs code that belongs to `culprit`; an error in it is logged and goes no further.
template <class Action>
void Guarded(const Object& culprit, Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    LogFailure(culprit, error);
  }
}

/// Runs an action when it goes out of scope. In a routine that includes being stopped, so the action must not throw
/// and must test the handles that it uses.
template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action action_;
};

}  // namespace engine
