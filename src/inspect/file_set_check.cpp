/*
 * Checks that the files of one compiled scenario state the same route length, and throws a
 * ScenarioFileError naming the stale file when the cell grid or the line geometry disagrees with
 * the entry table.
 */
#include "inspect/file_set_check.h"

#include <string>

#include "inspect/scenario_file.h"
#include "io/path_text.h"
#include "model/numeric.h"

namespace scenario {
namespace {

// The last metre of the route as the entry table states it.
int64_t stated_extended_length(const RouteModel& model) {
  // long2 is widened before kRunOut is added, so the sum is taken in 64 bits.
  return int64_t{model.entries[kTotalsRow].long2} + kRunOut;
}

std::string route_text(int64_t extended_length) {
  return "a route of " + std::to_string(extended_length - kRunOut) + " m";
}

}  // namespace

void check_file_set(const RouteModel& model, const RunFiles& files) {
  const int64_t extended = stated_extended_length(model);
  const auto grid_cells = static_cast<int64_t>(model.cells.size());
  // The grid holds one cell more than the extended length in cell lengths, rounded half to even.
  if (grid_cells - 1 != round_half_even(static_cast<double>(extended) / kCellLength)) {
    throw ScenarioFileError(text_of_path(files.entry_table) + ": stale: it states " + route_text(extended) + ", but " +
                            text_of_path(files.cell_grid.filename()) + " holds " + std::to_string(grid_cells) +
                            " cells; compile the scenario again");
  }
  const auto points = static_cast<int64_t>(model.trace.x.size());
  // An empty geometry passes; otherwise there is one point per metre with both ends included, so 4
  // points mean 3 m.
  if (points != 0 && points - 1 != extended) {
    throw ScenarioFileError(text_of_path(files.line_geometry) + ": stale: it holds " + route_text(points - 1) +
                            ", but the entry table and the cell grid are of " + route_text(extended) +
                            "; compile the scenario again (a compile with --no-trace leaves an older geometry file)");
  }
}

}  // namespace scenario
