#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "io/replace_file.h"
#include "io/run_lock.h"
#include "io/staged_files.h"
#include "support/scripted_file_system.h"
#include "support/temp_dir.h"

namespace scenario::testing {

inline const std::vector<std::string> kNames = {"a", "b", "c"};

// The files of the set are the runs' own: a killed run's temporaries of them
// are swept.
inline bool set_file(std::string_view name) { return std::find(kNames.begin(), kNames.end(), name) != kNames.end(); }

// A directory that holds an old set of three files, and switches it to a new
// one as a run does, under the directory's lock.
class SetSwitch : public ::testing::Test {
 protected:
  SetSwitch() {
    for (const std::string& name : kNames) replace_file(dir / name, "old " + name);
  }

  void switch_to_new_set() {
    const RunLock lock(dir.path(), kRunLockWait, set_file);
    StagedFiles staged;
    for (const std::string& name : kNames) staged.stage(dir / name).append("new " + name);
    staged.publish();
  }

  // "old", "new", or "mixed" when the files come from both sets.
  std::string set_state() {
    std::set<std::string> ages;
    for (const std::string& name : kNames) {
      const std::string bytes = bytes_of(dir / name).value_or("missing");
      ages.insert(bytes == "old " + name ? "old" : bytes == "new " + name ? "new" : "damaged");
    }
    return ages.size() == 1 ? *ages.begin() : "mixed";
  }

  // The operations of one whole switch, as the file system sees them.
  std::vector<FileCall> calls_of_a_switch() {
    const TempDir elsewhere;
    std::vector<FileCall> calls;
    {
      ScriptedFileSystem files;
      switch_to_new_set();
      calls = files.calls();
    }
    for (const std::string& name : kNames) replace_file(dir / name, "old " + name);
    return calls;
  }

  TempDir dir;
};

}  // namespace scenario::testing
