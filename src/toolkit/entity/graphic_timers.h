#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/fwd.h"

namespace tarq {

/// The routines that hand shown graphics back to their pools once their time is up. A graphic that went back early
/// still has its timer, which would cut its next showing short, so a new showing stops it first.
class GraphicTimers {
 public:
  /// Stops the timers that would hand this graphic back, and forgets those that have ended.
  void StopFor(const ObjectHandle& graphic) {
    for (const auto& [timed, timer] : timers_) {
      if (timed == graphic) timer.Stop();
    }
    std::erase_if(timers_, [](const auto& entry) { return !entry.second.running(); });
  }
  void Add(ObjectHandle graphic, RoutineHandle timer) { timers_.emplace_back(std::move(graphic), std::move(timer)); }
  /// Whether a timer will hand this graphic back.
  bool Counts(const ObjectHandle& graphic) const {
    return std::ranges::any_of(timers_,
                               [&](const auto& entry) { return entry.first == graphic && entry.second.running(); });
  }

 private:
  std::vector<std::pair<ObjectHandle, RoutineHandle>> timers_;
};

}  // namespace tarq
