#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/fresh_process.h"
#include "bench/side_by_side.h"
#include "model/run_files.h"
#include "sources/builtin_sources.h"
#include "support/temp_dir.h"

namespace scenario::bench {
namespace {

// The six files a run leaves: the three driver documents, the three binaries.
std::vector<std::string> files_left(const RunFiles& files) {
  return {files.notes.string(),         files.slowdowns.string(),   files.timetable.string(),
          files.line_geometry.string(), files.entry_table.string(), files.cell_grid.string()};
}

// A run of the package should cost little more than a copy of what it
// leaves, and no more than the package of the pinned earlier commit.
constexpr double kMostPerFloor = 1.1;

// The package copied into a directory of its own and run once, untimed,
// there; the command that runs it, or nothing when that run failed.
std::optional<Command> package_in(const std::filesystem::path& dir, const std::string& program,
                                  benchmark::State& state) {
  const std::filesystem::path copy = dir / "dorvallo_brisente";
  std::filesystem::copy_file(program, copy);
  const Command package{copy.string()};
  if (const FreshRun first = run_fresh(package); !first.ok) {
    state.SkipWithError((program + ": " + first.failure).c_str());
    return std::nullopt;
  }
  return package;
}

// The package's whole run on the console, side by side in the same
// iterations with a plain copy of the six files it leaves and with the
// package of the earlier commit PREVIOUS_PACKAGE_COMMIT (built from this
// repository's history by bench/CMakeLists.txt), all on tmpfs when the
// machine has one: copy_ms, run_per_copy, previous_ms, run_per_previous,
// their cpu_per_ counters and the package's peak_rss_mb.
void BM_PackageRunAgainstCopy(benchmark::State& state) {
  const testing::TempDir package_dir(scratch_parent());
  const testing::TempDir previous_dir(scratch_parent());
  const testing::TempDir copy_dir(scratch_parent());
  const std::optional<Command> package = package_in(package_dir.path(), PACKAGE_PROGRAM, state);
  const std::optional<Command> previous = package_in(previous_dir.path(), PREVIOUS_PACKAGE_PROGRAM, state);
  if (!package || !previous) return;
  Command copy{"/bin/cp", "-f"};
  for (const std::string& file : files_left(run_files(package_dir.path(), kBuiltInScenario, kBuiltInTrain))) {
    copy.push_back(file);
  }
  copy.push_back(copy_dir.path().string());

  run_side_by_side(state, *package,
                   {{"copy", copy, kMostPerFloor}, {"previous", *previous, kMostPerFloor}});
}
// The row names the earlier commit: BM_PackageRunAgainstCopy/previous:7f66ec2.
BENCHMARK(BM_PackageRunAgainstCopy)
    ->Name("BM_PackageRunAgainstCopy/previous:" PREVIOUS_PACKAGE_COMMIT)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scenario::bench
