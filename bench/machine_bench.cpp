// How long a read at random takes in blocks of memory of growing size: where it jumps is how much cache this process
// really has, which a shared machine may not tell. It decides what a large battle's frame costs.

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "measures.h"

namespace bench {
namespace {

constexpr std::size_t kLine = 64;             // bytes
constexpr std::size_t kLargePage = 2U << 20;  // bytes
constexpr std::size_t kReadsATurn = 1U << 22;

/// A block of `megabytes` in large pages, whose cache lines form one cycle in a random order: each read names the
/// next, so the processor cannot ask for it ahead.
class Cycle {
 public:
  explicit Cycle(std::size_t megabytes) : lines_(megabytes * (1U << 20) / kLine) {
    const std::size_t bytes = lines_ * kLine;
    memory_ = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory_ == MAP_FAILED) return;
    madvise(memory_, bytes, MADV_HUGEPAGE);
    std::vector<std::size_t> order(lines_);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::shuffle(order.begin() + 1, order.end(), std::mt19937_64(lines_));
    for (std::size_t i = 0; i < lines_; ++i) Line(order[i]) = order[(i + 1) % lines_];
  }
  Cycle(const Cycle&) = delete;
  Cycle& operator=(const Cycle&) = delete;
  ~Cycle() {
    if (memory_ != MAP_FAILED) munmap(memory_, lines_ * kLine);
  }

  bool ready() const { return memory_ != MAP_FAILED; }

  std::size_t Walk(std::size_t reads, std::size_t from) {
    for (std::size_t i = 0; i < reads; ++i) from = Line(from);
    return from;
  }

 private:
  std::size_t& Line(std::size_t index) {
    return *reinterpret_cast<std::size_t*>(static_cast<char*>(memory_) + index * kLine);
  }

  std::size_t lines_;
  void* memory_ = MAP_FAILED;
};

void ReadingAtRandom(benchmark::State& state) {
  Cycle cycle(static_cast<std::size_t>(state.range(0)));
  if (!cycle.ready()) return state.SkipWithError("no memory");
  std::size_t at = cycle.Walk(kReadsATurn, 0);  // brings in what fits
  double milliseconds = 0;
  for ([[maybe_unused]] auto _ : state) {
    milliseconds += ThreadMilliseconds([&] { at = cycle.Walk(kReadsATurn, at); });
  }
  benchmark::DoNotOptimize(at);
  state.counters = {{"ns", milliseconds * 1e6 / (static_cast<double>(state.iterations()) * kReadsATurn)}};
}
BENCHMARK(ReadingAtRandom)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Iterations(8);

}  // namespace
}  // namespace bench
