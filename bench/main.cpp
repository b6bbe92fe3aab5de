// Prints each figure beside its target, as a row of the table in docs/performance.md.

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "figures.h"

namespace bench {
namespace {

std::string Describe(const Target& target) {
  if (target.least) return fmt::format("at least {}", *target.least);
  return target.most ? fmt::format("at most {}", *target.most) : "";
}

/// The meaning of a figure that stands for each argument of its benchmark, for the run of one of them.
std::optional<std::string> MeaningForArgument(const Figure& figure, const benchmark::BenchmarkReporter::Run& run) {
  constexpr std::string_view kEach = "/*";
  if (!figure.benchmark.ends_with(kEach) || run.run_name.args.empty()) return std::nullopt;
  if (figure.benchmark.substr(0, figure.benchmark.size() - kEach.size()) != run.run_name.function_name) {
    return std::nullopt;
  }
  std::string meaning(figure.meaning);
  // Only the first star is filled in, and a meaning without one is kept as it is.
  if (const std::size_t star = meaning.find('*'); star != std::string::npos)
    meaning.replace(star, 1, run.run_name.args);
  return meaning;
}

class TableReporter final : public benchmark::BenchmarkReporter {
 public:
  // False would keep the benchmarks from running.
  bool ReportContext(const Context& /*context*/) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) Report(run);
    std::fflush(stdout);
  }
  bool allMet() const { return allMet_; }

 private:
  void Report(const Run& run) {
    // Built from the function and its arguments alone, since the library's full name also carries
    // parts such as "/iterations:8", which would match no figure.
    const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
    if (run.error_occurred) {
      fmt::print("| {} | {} | | FAILED |\n", name, run.error_message);
      allMet_ = false;
      return;
    }
    bool listed = false;
    // Goes on after a match, because several figures may read different counters of one run, each
    // in a row of its own.
    for (const Figure& figure : kFigures) {
      if (figure.benchmark == name) {
        PrintRow(run, figure);
        listed = true;
      } else if (const std::optional<std::string> meaning = MeaningForArgument(figure, run)) {
        PrintRow(run, {name, figure.counter, *meaning, figure.target});
        listed = true;
      }
    }
    if (!listed) PrintRow(run, {name, "", "one iteration, ms"});
  }

  void PrintRow(const Run& run, const Figure& figure) {
    // Without a counter the figure is the mean wall time: 0.5 s over 100 iterations gives 5 ms. A
    // counter that the run did not set makes `at` throw.
    const double value = figure.counter.empty() ? run.real_accumulated_time * 1e3 / static_cast<double>(run.iterations)
                                                : run.counters.at(std::string(figure.counter)).value;
    // A missing bound is replaced by the value itself, which then passes. A value that is no
    // number fails even without bounds.
    const bool met = value >= figure.target.least.value_or(value) && value <= figure.target.most.value_or(value);
    allMet_ = allMet_ && met;
    // Keeps large values out of exponent notation: 12.345 prints as 12.3 and 1234.56 as 1235, not
    // 1.23e+03.
    const std::string measured = value < 100 ? fmt::format("{:.3g}", value) : fmt::format("{:.0f}", value);
    fmt::print("| {:<32} | {:<40} | {:>8} | {}{} |\n", figure.benchmark, figure.meaning, measured,
               Describe(figure.target), met ? "" : ": MISSED");
  }

  bool allMet_ = true;
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  bool hadProblems = false;
  // Anything logged above or below Info counts as a problem and fails the whole run, even if every
  // target is met.
  const engine::LogRedirect log([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Info) return;
    fmt::print(stderr, "{}\n", text);
    hadProblems = true;
  });
  bench::TableReporter table;
  benchmark::RunSpecifiedBenchmarks(&table);
  // 0 when all targets are met and the log stayed quiet, 1 otherwise; 2 above means a wrong
  // argument.
  return table.allMet() && !hadProblems ? 0 : 1;
}
