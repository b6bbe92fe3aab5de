#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/due_queue.h"

namespace engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Frame frame;
  Component* host = nullptr;  // null once it has ended or was stopped
  std::size_t slot = 0;       // in the host's list
  bool executing = false;
  std::vector<std::shared_ptr<RoutineState>> waiters;
  RoutineState* awaited = nullptr;  // the routine in whose waiters it is listed, which is pending while it is set

  bool pending() const { return host != nullptr; }
};

struct TimedCall {
  Component* host = nullptr;  // null once it has run or was cancelled
  std::string name;
  float period = 0;  // 0 for a single call
  std::function<void()> action;

  bool pending() const { return host != nullptr; }
};

/// Resumes routines and makes timed calls when the frame loop asks for it.
class Scheduler {
 public:
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineState& routine);
  void StopAll(Component& host);
  void Suspend(RoutineState& routine, Wait wait);

  void AddCall(Component& host, std::string_view name, float delay, float period, std::function<void()> action);
  /// Cancels the calls of this name, or all when there is none.
  void CancelCalls(Component& host, const std::string_view* name);

  void RunDueCalls();
  void ResumeDueRoutines();
  void ResumeAfterPhysicsStep();
  void ResumeAtEndOfFrame();
  /// Lets those go on that waited for a routine which has now ended.
  void ResumeReleasedWaiters();

  std::size_t routineCount() const { return routineCount_; }
  std::size_t callCount() const { return callCount_; }

 private:
  using RoutineList = std::vector<std::shared_ptr<RoutineState>>;

  void Resume(RoutineState& routine);
  void ResumeAll(RoutineList& waiting);
  void Unhost(RoutineState& routine);
  void Unhost(TimedCall& call);
  void Run(DueQueue<TimedCall>::Entry& entry);

  DueQueue<RoutineState> timedWaits_;
  std::vector<DueQueue<RoutineState>::Entry> frameWaits_;
  RoutineList physicsStepWaits_;
  RoutineList endOfFrameWaits_;
  std::deque<std::shared_ptr<RoutineState>> released_;
  DueQueue<TimedCall> calls_;
  std::vector<DueQueue<RoutineState>::Entry> dueRoutines_;
  std::vector<DueQueue<TimedCall>::Entry> dueCalls_;
  std::uint64_t lastOrder_ = 0;
  int nested_ = 0;  // routines started one inside another that have not come to their first wait yet
  std::size_t routineCount_ = 0;
  std::size_t callCount_ = 0;
};

}  // namespace engine
