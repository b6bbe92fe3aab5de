#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Work that is due at a game time. Cancelled work, which is no longer `pending()`, is dropped in passing.
template <class Work>
class DueQueue {
 public:
  struct Entry {
    double due;
    std::uint64_t order;  // of scheduling, which breaks ties
    std::int64_t frame;   // in which it was scheduled
    std::shared_ptr<Work> work;

    bool operator<(const Entry& other) const { return due != other.due ? due < other.due : order < other.order; }
  };

  void Add(Entry entry) {
    if (heap_.size() >= sweepAt_) DropCancelled();
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), IsLater);
  }

  /// Appends what is due by `now`, earliest first.
  void TakeDue(double now, std::vector<Entry>& due) {
    // Sixty frames of 1/60 s must add up to a wait of one second.
    constexpr double kRounding = 1e-5;
    while (!heap_.empty() && heap_.front().due <= now + kRounding) {
      std::pop_heap(heap_.begin(), heap_.end(), IsLater);
      if (heap_.back().work->pending()) due.push_back(std::move(heap_.back()));
      heap_.pop_back();
    }
  }

 private:
  static constexpr std::size_t kSmallestSweep = 256;
  static constexpr auto IsLater = [](const Entry& a, const Entry& b) { return b < a; };

  void DropCancelled() {
    std::erase_if(heap_, [](const Entry& entry) { return !entry.work->pending(); });
    std::make_heap(heap_.begin(), heap_.end(), IsLater);
    sweepAt_ = std::max(kSmallestSweep, heap_.size() * 2);
  }

  std::vector<Entry> heap_;
  std::size_t sweepAt_ = kSmallestSweep;
};

}  // namespace engine
