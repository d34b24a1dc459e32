#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "io/run_lock.h"
#include "io/set_switch.h"
#include "support/child_process.h"
#include "support/scripted_file_system.h"

// A switch of files stopped or held at each of its operations, in a child
// process: fork, so on POSIX alone.
namespace scenario {
namespace {

using testing::FileCall;
using testing::ScriptedFileSystem;
using testing::kNames;
using testing::set_file;
using testing::SetSwitch;

// A crash just before each operation of a switch, in a child process: the
// next holder of the lock finds the whole old set or, once the record is on
// disk, completes the whole new one; no temporary, record or lock is left.
TEST_F(SetSwitch, CrashAtAnyInstantLeavesOneWholeSet) {
  const size_t count = calls_of_a_switch().size();
  std::set<std::string> seen;
  for (size_t n = 1; n <= count + 1; ++n) {
    SCOPED_TRACE("stopped before operation " + std::to_string(n));
    const std::optional<int> status = testing::in_child([this, n] {
      ScriptedFileSystem files(testing::stop_at(n));
      switch_to_new_set();
      return 0;
    });
    ASSERT_EQ(status, n <= count ? testing::kStoppedStatus : 0);
    { const RunLock next_run(dir.path(), kRunLockWait, set_file); }
    const std::string state = set_state();
    EXPECT_TRUE(state == "old" || state == "new") << state;
    EXPECT_EQ(testing::names_in(dir.path()), (std::set<std::string>{"a", "b", "c"}));
    seen.insert(state);
    for (const std::string& name : kNames) replace_file(dir / name, "old " + name);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"old", "new"}));
}

// A run held between its renames holds the directory: another run cannot
// take it, and a command that only reads says that the set is being switched
// rather than read a mix. Once the held run is killed, a reader finishes its
// switch.
TEST_F(SetSwitch, RunHeldBetweenItsRenamesHoldsTheDirectory) {
  testing::Hold hold;
  testing::ChildProcess run([this, &hold] {
    size_t renames = 0;
    ScriptedFileSystem files(hold.at([&renames](const FileCall& call) {
      return call.op == FileOp::kRename && ++renames == 3;  // the record and "a" are renamed
    }));
    switch_to_new_set();
    return 0;
  });
  ASSERT_TRUE(hold.reached());
  EXPECT_EQ(set_state(), "mixed");
  EXPECT_THROW(RunLock(dir.path(), std::chrono::milliseconds(0)), DirectoryBusy);
  try {
    settle_pending_switch(dir.path(), set_file);
    ADD_FAILURE() << "a mixed set was let through";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("are being switched to new ones by another run"), std::string::npos)
        << e.what();
  }
  run.kill();
  EXPECT_EQ(set_state(), "mixed");
  settle_pending_switch(dir.path(), set_file);
  EXPECT_EQ(set_state(), "new");
  EXPECT_EQ(testing::names_in(dir.path()), (std::set<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace scenario
