#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "io/intent_record.h"
#include "io/replace_file.h"
#include "io/run_lock.h"
#include "io/staged_files.h"
#include "io/set_switch.h"
#include "support/scripted_file_system.h"
#include "support/temp_dir.h"

namespace scenario {
namespace {

using testing::FileCall;
using testing::ScriptedFileSystem;
using testing::kNames;
using testing::set_file;
using testing::SetSwitch;

TEST_F(SetSwitch, RecordIsOnDiskBeforeTheFirstRenameAndGoesAfterTheLast) {
  const std::vector<FileCall> calls = calls_of_a_switch();
  std::vector<std::string> renames;
  for (const FileCall& call : calls) {
    if (call.op == FileOp::kRename) renames.push_back(call.path.filename().string());
    if (call.op == FileOp::kUnlink && call.path.filename() == kIntentName) renames.push_back("record removed");
  }
  EXPECT_EQ(renames, (std::vector<std::string>{std::string(kIntentName), "a", "b", "c", "record removed"}));
  EXPECT_EQ(set_state(), "old");
}

// Each operation failing with each of the errors a disk gives: the message
// names the operation and the error; before the record is on disk the old
// set stays as it was, after it the next run completes the new one.
TEST_F(SetSwitch, FailureAtAnyOperationIsSaidAndLeavesOneWholeSet) {
  const std::vector<FileCall> calls = calls_of_a_switch();
  for (const int error : {EIO, ENOSPC, EACCES, EXDEV}) {
    for (const FileCall& call : calls) {
      SCOPED_TRACE(std::string(op_name(call.op)) + " " + call.path.string() + " failing with " + std::strerror(error));
      std::string message;
      try {
        ScriptedFileSystem files(testing::fail_at(call.number, error));
        switch_to_new_set();
      } catch (const std::exception& e) {
        message = e.what();
      }
      const std::string state = set_state();
      if (message.empty()) {
        // The few operations whose failure costs nothing: letting go of the
        // lock file, closing a directory after its flush.
        EXPECT_EQ(state, "new");
      } else {
        EXPECT_TRUE(testing::names_failure(message, call.op, error)) << message;
        const bool decided = message.find("puts them in place") != std::string::npos;
        EXPECT_EQ(switch_pending(dir.path()), decided) << message;
        if (!decided) {
          EXPECT_EQ(state, "old") << message;
        }
      }
      { const RunLock next_run(dir.path(), kRunLockWait, set_file); }
      EXPECT_EQ(set_state(), message.empty() || message.find("puts them in place") != std::string::npos ? "new" : "old");
      EXPECT_EQ(testing::names_in(dir.path()), (std::set<std::string>{"a", "b", "c"}));
      for (const std::string& name : kNames) replace_file(dir / name, "old " + name);
    }
  }
}

}  // namespace
}  // namespace scenario
