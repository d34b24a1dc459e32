#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace scenario::testing {

// What a program prints on stdout, with C's messages and no terminal, run in
// working_dir when one is named; an empty optional when it does not end with
// status 0.
inline std::optional<std::string> output_of(const std::string& program, const std::vector<std::string>& arguments,
                                            const std::string& working_dir = "") {
  TempDir dir;
  const std::optional<int> status =
      run_program(program, arguments, {"PATH=/usr/bin:/bin", "LC_ALL=C", "MANWIDTH=80", "TERM=dumb"},
                  std::chrono::seconds(60), (dir / "out").string(), "", working_dir);
  if (status != 0) return std::nullopt;
  return bytes_of(dir / "out");
}

}  // namespace scenario::testing
