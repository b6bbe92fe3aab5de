#pragma once

#include <chrono>
#include <ctime>
#include <vector>

namespace bench {

inline constexpr int kFramesASecond = 60;
inline constexpr double kFrame = 1.0 / kFramesASecond;  // seconds

/// The time that this thread spends on `work`, to which other programs on the machine add little.
template <class Work>
double ThreadMilliseconds(const Work& work) {
  const auto now = [] {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
  };
  const double start = now();
  work();
  return now() - start;
}

/// For work that waits for the disk, the rasteriser's threads or another process.
template <class Work>
double WallMilliseconds(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Mean(const std::vector<double>& samples);
/// The sample that `percent` of them do not exceed.
double Percentile(std::vector<double> samples, double percent);

/// The most that this process has had resident, so a benchmark that reports it needs a process of its own.
double PeakMegabytes();

}  // namespace bench
