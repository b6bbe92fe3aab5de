/*
 * Resumes coroutines and runs timed calls at the points of the frame that World::RunFrame picks,
 * each on behalf of a host component. A routine runs inside Start until its first wait; Suspend
 * then files it in a wait list, and a later pass over that list resumes it. A null host marks a
 * routine or call as over, so an entry left in a queue is skipped when its turn comes instead of
 * being searched for. When a routine ends, its waiters move to released_ and go on at the next
 * ResumeReleasedWaiters, not inside Unhost.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Routines that start one another before their first wait nest on the stack. This is far deeper than any design
/// needs, and well short of what the stack holds.
constexpr int kDeepestNesting = 256;

}  // namespace

// Runs the routine up to its first wait before returning, so the handle may refer to one that has
// already ended. A refused start gives an empty handle.
RoutineHandle Scheduler::Start(Component& host, Routine routine) {
  if (host.dying_ || !host.object().activeInHierarchy() || World::Current().closing()) return {};
  if (nested_ == kDeepestNesting) {
    Log::Error("{} of \"{}\": a routine started inside {} others that have not waited yet is not started",
               host.type().name(), host.object().path(), kDeepestNesting);
    return {};
  }
  const Routine::Frame frame = routine.Release();
  if (!frame) return {};

  const auto state = std::make_shared<RoutineState>();
  state->frame = frame;
  state->host = &host;
  // This is the index that push_back is about to fill. Unhost relies on it to remove the routine
  // without a search.
  state->slot = host.bookkeeping().routines.size();
  frame.promise().state_ = state.get();
  host.bookkeeping().routines.push_back(state);
  ++routineCount_;
  ++nested_;
  const ScopeExit unnest([this] { --nested_; });
  Resume(*state);
  return RoutineHandle(state);
}

// Calling this on a routine that has already ended does nothing more. The shared pointer keeps the
// state alive when Unhost drops the host's entry, which may be the last owner.
void Scheduler::Stop(RoutineState& routine) {
  const auto keep = routine.shared_from_this();
  if (routine.pending()) Unhost(routine);
  // One that stopped itself is destroyed when it comes back to Resume.
  if (!routine.executing && routine.frame) std::exchange(routine.frame, nullptr).destroy();
}

void Scheduler::StopAll(Component& host) {
  if (!host.bookkeeping_ || host.bookkeeping_->routines.empty()) return;
  // Stopping runs destructors, which may start and stop others.
  for (const auto& routine : RoutineList(host.bookkeeping_->routines)) Stop(*routine);
}

void Scheduler::Suspend(RoutineState& routine, Wait wait) {
  if (!routine.pending()) return;
  const Clock& clock = Time::clock();
  if (wait.until == Wait::Until::NextPhysicsStep) {
    physicsStepWaits_.push_back(routine.shared_from_this());
  } else if (wait.until == Wait::Until::EndOfFrame) {
    endOfFrameWaits_.push_back(routine.shared_from_this());
  } else if (wait.seconds > 0) {
    // Timed and frame waits draw their order from one counter, so that ResumeDueRoutines can merge
    // the two.
    timedWaits_.Add({clock.time + wait.seconds, ++lastOrder_, clock.frame, routine.shared_from_this()});
  } else {
    frameWaits_.push_back({clock.time, ++lastOrder_, clock.frame, routine.shared_from_this()});
  }
}

void Scheduler::ResumeDueRoutines() {
  const Clock& clock = Time::clock();
  // While no frame time passes, timed waits stay queued, but frame waits still end.
  if (clock.frameTime > 0) timedWaits_.TakeDue(clock.time, dueRoutines_);
  const auto timedCount = static_cast<std::ptrdiff_t>(dueRoutines_.size());
  std::move(frameWaits_.begin(), frameWaits_.end(), std::back_inserter(dueRoutines_));
  frameWaits_.clear();
  std::inplace_merge(dueRoutines_.begin(), dueRoutines_.begin() + timedCount, dueRoutines_.end());

  // No wait ends in the frame in which it began.
  for (auto& entry : dueRoutines_) {
    if (entry.frame == clock.frame) frameWaits_.push_back(std::move(entry));
  }
  // Entries held back get the current time, as do those that Suspend appends later in this frame
  // with a higher order. That keeps the list sorted, which the next inplace_merge needs.
  for (auto& entry : frameWaits_) entry.due = clock.time;
  std::sort(frameWaits_.begin(), frameWaits_.end());

  for (const auto& entry : dueRoutines_) {
    // An entry that was held back above has been moved from, so its work is null.
    if (entry.work) Resume(*entry.work);
    ResumeReleasedWaiters();
  }
  dueRoutines_.clear();
}

void Scheduler::ResumeAfterPhysicsStep() { ResumeAll(physicsStepWaits_); }

void Scheduler::ResumeAtEndOfFrame() { ResumeAll(endOfFrameWaits_); }

void Scheduler::ResumeReleasedWaiters() {
  while (!released_.empty()) {
    const auto waiter = std::move(released_.front());
    released_.pop_front();
    Resume(*waiter);
  }
}

// Callers hold a shared pointer to the state, because the routine may stop itself inside resume()
// and lose its entry in the host's list. While `executing` is set, Stop leaves the frame alone,
// since a running coroutine must not be destroyed; the Stop at the end then does it.
void Scheduler::Resume(RoutineState& routine) {
  if (!routine.pending()) return;
  routine.executing = true;
  Guarded(*routine.host, [&] { routine.frame.resume(); });
  routine.executing = false;
  if (routine.frame.done() || !routine.pending()) Stop(routine);
}

void Scheduler::ResumeAll(RoutineList& waiting) {
  // The list is emptied first, so a routine that waits for the same point again lands in the fresh
  // list and runs next time, not in this loop.
  for (const auto& routine : std::exchange(waiting, {})) {
    Resume(*routine);
    ResumeReleasedWaiters();
  }
}

void Scheduler::Unhost(RoutineState& routine) {
  RoutineList& list = std::exchange(routine.host, nullptr)->bookkeeping_->routines;
  // The last entry takes over the freed slot: with five routines and this one in slot 1, the one
  // from slot 4 gets slot 1 and four remain. If this one is itself the last, the steps still hold.
  list.back()->slot = routine.slot;
  std::swap(list[routine.slot], list.back());
  list.pop_back();
  --routineCount_;
  // A waiter that is stopped first leaves the list of the routine that it waits for, which may run on for long.
  if (RoutineState* awaited = std::exchange(routine.awaited, nullptr)) {
    auto& waiters = awaited->waiters;
    const auto listed =
        std::find_if(waiters.rbegin(), waiters.rend(), [&](const auto& each) { return each.get() == &routine; });
    // Taking next() before base() gives a forward iterator to the element that was found, not to
    // the one after it.
    if (listed != waiters.rend()) waiters.erase(std::next(listed).base());
  }
  for (auto& waiter : std::exchange(routine.waiters, {})) {
    waiter->awaited = nullptr;
    released_.push_back(std::move(waiter));
  }
}

void Scheduler::AddCall(Component& host, std::string_view name, float delay, float period,
                        std::function<void()> action) {
  if (host.dying_) return;
  const auto call = std::make_shared<TimedCall>(TimedCall{&host, std::string(name), period, std::move(action)});
  host.bookkeeping().timedCalls.push_back(call);
  ++callCount_;
  calls_.Add({Time::clock().time + (delay > 0 ? delay : 0), ++lastOrder_, Time::frame(), call});
}

void Scheduler::CancelCalls(Component& host, const std::string_view* name) {
  if (!host.bookkeeping_) return;
  const auto& calls = host.bookkeeping_->timedCalls;
  // Runs backwards because Unhost erases entry i, which shifts only entries that were already
  // visited.
  for (std::size_t i = calls.size(); i-- > 0;) {
    TimedCall& call = *calls[i];
    if (name == nullptr || call.name == *name) Unhost(call);
  }
}

void Scheduler::RunDueCalls() {
  if (Time::clock().frameTime <= 0) return;
  calls_.TakeDue(Time::clock().time, dueCalls_);
  for (auto& entry : dueCalls_) {
    if (entry.work->pending()) Run(entry);
  }
  dueCalls_.clear();
}

// Queues the next beat, or unhosts a single call, before the action runs, so that an action which
// cancels its own name also ends its repetition. The host is read first because Unhost clears it.
void Scheduler::Run(DueQueue<TimedCall>::Entry& entry) {
  TimedCall& call = *entry.work;
  const Component& host = *call.host;
  if (call.period > 0) {
    // At most one call a frame: beats that a long frame passed over are left out, and the rhythm stays.
    const double missed = std::floor(std::max(Time::clock().time - entry.due, 0.0) / call.period);
    // With a period of 0.5, a due time of 1.0 and the clock at 2.2, missed is floor(1.2 / 0.5) =
    // 2, and the next due time is 1.0 + 0.5 + 1.0 = 2.5.
    calls_.Add(
        {entry.due + call.period + (missed > 0 ? missed * call.period : 0), entry.order, entry.frame, entry.work});
  } else {
    Unhost(call);
  }
  Guarded(host, call.action);
}

void Scheduler::Unhost(TimedCall& call) {
  auto& list = std::exchange(call.host, nullptr)->bookkeeping_->timedCalls;
  --callCount_;
  std::erase_if(list, [&](const auto& listed) { return listed.get() == &call; });
}

}  // namespace engine
