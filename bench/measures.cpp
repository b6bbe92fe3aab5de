/*
 * Reduces samples to a mean or a percentile and reads the process's peak memory.
 */
#include "measures.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bench {

double Mean(const std::vector<double>& samples) {
  return std::reduce(samples.begin(), samples.end()) / static_cast<double>(samples.size());
}

double Percentile(std::vector<double> samples, double percent) {
  std::ranges::sort(samples);
  // The nearest rank, counted from 1: 95 percent of 10 samples is 9.5, so the 10th, at index 9. It
  // needs a sample and a percent above 0.
  return samples[static_cast<std::size_t>(std::ceil(static_cast<double>(samples.size()) * percent / 100)) - 1];
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts in units of 1024 bytes; the result is in millions of bytes.
  return static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
}

}  // namespace bench
