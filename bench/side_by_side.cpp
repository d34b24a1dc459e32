/*
 * Runs a command and its floors in fresh processes and turns their times into counters and a
 * label. Each floor's Tally sums elapsed and processor time and keeps one ratio per iteration. The
 * command's untimed first run gives only the peak. Only the first failure seen is kept, and it
 * skips the benchmark after the loop.
 */
#include "bench/side_by_side.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace scenario::bench {
namespace {

// What the runs of a floor add up to.
struct Tally {
  double seconds = 0;
  double cpu_seconds = 0;
  std::vector<double> ratios;  // the command's elapsed time over the floor's, per iteration
};

// Takes a copy so nth_element may reorder it. With an even count it picks the upper middle: four
// ratios give index 2. Empty gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Named so that no one reads past it: "ABOVE GOAL: run_per_copy 1.32 > 1.10".
std::string over_goal(const Floor& floor, double ratio) {
  // snprintf cuts a longer text to fit the 128 bytes rather than overrun them.
  char text[128];
  std::snprintf(text, sizeof text, "ABOVE GOAL: run_per_%s %.2f > %.2f", floor.name.c_str(), ratio, floor.goal);
  return text;
}

}  // namespace

void run_side_by_side(benchmark::State& state, const Command& command, const std::vector<Floor>& floors) {
  // The first run, untimed, gives the peak.
  const FreshRun first = run_fresh_for_peak(command);
  std::string failure = first.ok ? "" : command.front() + ": " + first.failure;
  double cpu_seconds = 0;
  std::vector<Tally> tallies(floors.size());
  for (auto _ : state) {
    const FreshRun run = run_fresh(command);
    if (failure.empty() && !run.ok) failure = command.front() + ": " + run.failure;
    cpu_seconds += run.cpu_seconds;
    for (size_t i = 0; i < floors.size(); ++i) {
      const FreshRun floor_run = run_fresh(floors[i].command);
      if (failure.empty() && !floor_run.ok) failure = "the " + floors[i].name + ": " + floor_run.failure;
      tallies[i].seconds += floor_run.seconds;
      tallies[i].cpu_seconds += floor_run.cpu_seconds;
      tallies[i].ratios.push_back(run.seconds / floor_run.seconds);
    }
    // Only the command's time is reported, which needs UseManualTime on the benchmark.
    state.SetIterationTime(run.seconds);
  }
  if (!failure.empty()) state.SkipWithError(failure.c_str());
  std::string label;
  for (size_t i = 0; i < floors.size(); ++i) {
    const Floor& floor = floors[i];
    const double ratio = median(tallies[i].ratios);
    // kAvgIterations divides the summed milliseconds by the iteration count, so this is a mean.
    state.counters[floor.name + "_ms"] = benchmark::Counter(tallies[i].seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["run_per_" + floor.name] = ratio;
    // Unlike run_per_, this is a ratio of sums, not a median.
    state.counters["cpu_per_" + floor.name] = cpu_seconds / tallies[i].cpu_seconds;
    // A goal of 0 never labels. With goal 1.10 and median 1.32, the label reads as over_goal
    // shows.
    if (floor.goal > 0 && ratio > floor.goal) label += (label.empty() ? "" : "; ") + over_goal(floor, ratio);
  }
  state.counters["peak_rss_mb"] = first.peak_rss_mb;
  if (!label.empty()) state.SetLabel(label);
}

}  // namespace scenario::bench
