#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/fresh_process.h"

namespace scenario::bench {

// What a command is held against: the least a program could do for the same
// result (a copy of the files it writes, a cmp of the files it compares), or
// the same program as an earlier commit built it.
struct Floor {
  std::string name;  // names its counters: copy_ms, run_per_copy, cpu_per_copy
  Command command;
  double goal = 0;  // run_per_NAME should be at most this; 0 sets none
};

// Runs the command and each floor once an iteration in fresh processes, one
// after the other, so that all meet the same load of a busy machine. The
// time shown is the command's; counters give each floor's mean time as
// NAME_ms, the median of the iterations' ratios of elapsed time as
// run_per_NAME (one iteration's pair meets one moment of the machine; a
// median is not moved by the odd run that waited for another program),
// that of the sums of processor time as cpu_per_NAME, and the command's
// peak resident set as peak_rss_mb. A ratio above its goal is named in the
// benchmark's label.
void run_side_by_side(benchmark::State& state, const Command& command, const std::vector<Floor>& floors);

}  // namespace scenario::bench
