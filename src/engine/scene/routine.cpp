/*
 * Decides what each co_await in a routine does. Every await_transform returns a Pause that either
 * lets the routine run on or suspends it, after entering it with the Scheduler or among the
 * waiters of another routine.
 */
#include "engine/scene/routine.h"

#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

bool RoutineHandle::running() const {
  const auto state = state_.lock();
  return state && state->pending();
}

void RoutineHandle::Stop() const {
  if (running()) World::Service<Scheduler>().Stop(*state_.lock());
}

// The scheduler logs it; the routine counts as having reached its end.
void RoutinePromise::unhandled_exception() const { throw; }

RoutinePromise::Pause RoutinePromise::await_transform(Wait wait) const {
  World::Service<Scheduler>().Suspend(*state_, wait);
  return {{}, false};
}

RoutinePromise::Pause RoutinePromise::await_transform(RoutineHandle& other) const {
  if (!state_->pending()) return {{}, false};
  if (!other.running()) return {{}, true};
  const auto awaited = other.state_.lock();
  awaited->waiters.push_back(state_->shared_from_this());
  state_->awaited = awaited.get();
  return {{}, false};
}

RoutinePromise::Pause RoutinePromise::await_transform(Routine& unstarted) const {
  // A routine that is no longer pending starts nothing; the empty handle then leads to the first
  // test of the overload above, which suspends it.
  RoutineHandle started = state_->pending() ? state_->host->StartRoutine(std::move(unstarted)) : RoutineHandle();
  return await_transform(started);
}

}  // namespace engine
