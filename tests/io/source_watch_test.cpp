#include "io/source_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/replace_file.h"
#include "support/temp_dir.h"

namespace scenario {
namespace {

using testing::TempDir;

bool says(const std::vector<std::string>& notices, const std::string& part) {
  for (const std::string& notice : notices) {
    if (notice.find(part) != std::string::npos) return true;
  }
  return false;
}

// More changes than the system queues, none taken meanwhile: the system
// drops the rest, and the watch says so and has the sources read again,
// then goes on seeing saves.
TEST(SourceWatch, DroppedEventsAreSaidAndTheSourcesReadAgain) {
  TempDir dir;
  replace_file(dir / "S_linea.txt", "x");
  SourceWatch watch(dir.path(), {"S_linea.txt"});
  size_t queued = 0;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
  ASSERT_GT(queued, 0u);
  for (size_t i = 0; i <= queued / 2; ++i) {
    const std::filesystem::path other = dir / ("other" + std::to_string(i));
    std::ofstream{other};
    std::filesystem::remove(other);
  }
  EXPECT_TRUE(watch.saved());
  EXPECT_TRUE(says(watch.notices(), "dropped")) << "no word of the dropped changes";
  replace_file(dir / "S_linea.txt", "y");
  EXPECT_TRUE(watch.saved());
}

}  // namespace
}  // namespace scenario
