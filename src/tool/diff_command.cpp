/*
 * Runs the diff command: prints each line of difference between two scenario files and turns the
 * outcome into an exit status, with a separate status for a file that cannot be read.
 */
#include <iostream>
#include <string>
#include <vector>

#include "inspect/scenario_diff.h"
#include "inspect/scenario_file.h"
#include "io/path_text.h"
#include "tool/commands.h"
#include "tool/diagnostic.h"
#include "tool/diff_command.h"

namespace scenario::tool {

int diff(const DiffRequest& request) {
  try {
    const std::vector<std::string> lines = diff_scenario_files(path_of_text(request.a), path_of_text(request.b));
    for (const std::string& line : lines) std::cout << line << "\n";
    // An empty list means the two files match.
    return lines.empty() ? kDiffSame : kDiffDifferent;
  } catch (const ScenarioFileError& e) {
    std::cerr << command_message("diff", e.what());
    return kDiffTrouble;
  }
}

}  // namespace scenario::tool
