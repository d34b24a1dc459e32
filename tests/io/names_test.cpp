/*
 * Writes, replaces and reads a file under the run's lock in two kinds of directory: one whose name
 * has letters beyond ASCII, and one nested until its path passes 300 characters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/read_file.h"
#include "io/replace_file.h"
#include "io/run_lock.h"
#include "support/temp_dir.h"

// Names as users give them: letters beyond ASCII, and directories deep
// enough that a path passes the 260 characters Windows' old calls stop at.
namespace scenario {
namespace {

struct NamedPlace {
  const char* what;
  std::filesystem::path (*under)(const std::filesystem::path& root);
};

std::filesystem::path accented(const std::filesystem::path& root) {
  return root / std::filesystem::path(u8"Corn\u00e8lla \u00c8 \u03a9");
}

std::filesystem::path deep(const std::filesystem::path& root) {
  std::filesystem::path dir = root;
  while (dir.native().size() < 300) dir /= std::string(40, 'd');
  return dir;
}

const NamedPlace kPlaces[] = {{"accented", accented}, {"past 260 characters", deep}};

TEST(Names, FilesAreWrittenReadAndReplacedWhateverTheirPath) {
  for (const NamedPlace& place : kPlaces) {
    testing::TempDir root;
    const std::filesystem::path dir = place.under(root.path());
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / std::filesystem::path(u8"S_\u00e8_1.dat");
    {
      // The lock file is made in the same directory, so the lock meets the long or accented path
      // too.
      const RunLock lock(dir, std::chrono::milliseconds(0));
      replace_file(file, "first, and longer");
      replace_file(file, "second");
    }
    // The shorter second write must leave no bytes of the longer first one.
    EXPECT_EQ(std::string(read_file(file, {1024, "a test file"}).view()), "second") << place.what;
  }
}

}  // namespace
}  // namespace scenario
