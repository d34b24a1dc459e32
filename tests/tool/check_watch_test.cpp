// `scenario check --watch` on the real program: a check at the start, one
// after each save of a source (in place or by rename), and Ctrl-C ends it
// with status 0.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "io/replace_file.h"
#include "support/piped_program.h"
#include "tool/check_watch.h"
#include "tool/tool_run.h"

namespace scenario::testing {
namespace {

constexpr std::chrono::milliseconds kDeadline{10000};

// How many times text holds what.
size_t count_of(const std::string& text, std::string_view what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(CheckWatch, EachSaveIsCheckedBetweenABeginAndAnEndLineUntilInterrupted) {
  TempDir dir;
  write_sources(dir, line_with(""), train_with("velocita, 0, 100\r\n"));
  PipedProgram watch(SCENARIO_PROGRAM, {"check", "--watch", "--dir", dir.path().string(), "S", "T"});
  std::string err;
  const auto checks_ended = [&err](size_t n) {
    return [&err, n](const std::string&) { return count_of(err, tool::kWatchEnds) >= n; };
  };
  ASSERT_TRUE(watch.read_error_until(err, checks_ended(1), kDeadline)) << err;
  EXPECT_EQ(count_of(err, tool::kWatchBegins), 1u) << err;
  EXPECT_NE(err.find(std::string(tool::kWatchEnds) + "0"), std::string::npos) << err;

  // Saved in place: a mistake.
  replace_file(dir / "S_T-.txt", train_with("velocita, 0, -100\r\n"));
  ASSERT_TRUE(watch.read_error_until(err, checks_ended(2), kDeadline)) << err;
  EXPECT_NE(err.find("[E25]"), std::string::npos) << err;
  EXPECT_NE(err.find(std::string(tool::kWatchEnds) + "1"), std::string::npos) << err;

  // Saved by rename, as many editors do: mended.
  replace_file(dir / "S_linea.tmp", line_with("pendenza, 1000, 5\r\n"));
  std::filesystem::rename(dir / "S_linea.tmp", dir / "S_linea.txt");
  ASSERT_TRUE(watch.read_error_until(err, checks_ended(3), kDeadline)) << err;
  EXPECT_EQ(count_of(err, tool::kWatchBegins), 3u) << err;

  watch.signal(SIGINT);
  EXPECT_EQ(watch.wait(kDeadline), 0);
}

// The watched directory taken away, renamed, replaced by a link, or a source
// that is a link elsewhere: the watch says what happened, looks again, and
// the next save is checked.
TEST(CheckWatch, SavesAreSeenWhateverBecameOfTheDirectory) {
  const std::string mistake = train_with("velocita, 0, -100\r\n");
  const struct {
    const char* what;
    // Disturbs the directory w beside other; returns where the train source is saved now.
    std::filesystem::path (*disturb)(const std::filesystem::path& w, const std::filesystem::path& other);
    const char* said;
  } cases[] = {
      {"removed and made again",
       [](const std::filesystem::path& w, const std::filesystem::path&) {
         std::filesystem::remove_all(w);
         std::filesystem::create_directory(w);
         return w / "S_T-.txt";
       },
       "was removed or renamed"},
      {"renamed, and another made in its place",
       [](const std::filesystem::path& w, const std::filesystem::path&) {
         std::filesystem::rename(w, w.parent_path() / "renamed");
         std::filesystem::create_directory(w);
         return w / "S_T-.txt";
       },
       "was removed or renamed"},
      {"replaced by a link to another",
       [](const std::filesystem::path& w, const std::filesystem::path& other) {
         std::filesystem::remove_all(w);
         std::filesystem::create_directory_symlink(other, w);
         return other / "S_T-.txt";
       },
       "was removed or renamed"},
      {"a source that is a link into another",
       [](const std::filesystem::path& w, const std::filesystem::path& other) {
         std::filesystem::remove(w / "S_T-.txt");
         std::filesystem::create_symlink(other / "S_T-.txt", w / "S_T-.txt");
         return other / "S_T-.txt";
       },
       "S_T-.txt was removed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir outer;
    const std::filesystem::path w = outer / "w";
    const std::filesystem::path other = outer / "other";
    for (const std::filesystem::path& dir : {w, other}) {
      std::filesystem::create_directory(dir);
      replace_file(dir / "S_linea.txt", line_with(""));
      replace_file(dir / "S_T-.txt", train_with(""));
    }
    PipedProgram watch(SCENARIO_PROGRAM, {"check", "--watch", "--dir", w.string(), "S", "T"});
    std::string err;
    ASSERT_TRUE(watch.read_error_until(err, [](const std::string& e) { return count_of(e, tool::kWatchEnds) >= 1; },
                                       kDeadline))
        << err;
    const std::filesystem::path saved = c.disturb(w, other);
    replace_file(saved.parent_path() / "S_linea.txt", line_with(""));
    replace_file(saved, mistake);
    EXPECT_TRUE(watch.read_error_until(err, [](const std::string& e) { return e.find("[E25]") != std::string::npos; },
                                       kDeadline))
        << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    watch.signal(SIGINT);
    EXPECT_EQ(watch.wait(kDeadline), 0);
  }
}

// With nothing left to watch, the watch ends, saying so, with status 1.
TEST(CheckWatch, NothingLeftToWatchEndsTheWatch) {
  const TempDir outer;
  const std::filesystem::path w = outer / "a" / "w";
  std::filesystem::create_directories(w);
  replace_file(w / "S_linea.txt", line_with(""));
  replace_file(w / "S_T-.txt", train_with(""));
  PipedProgram watch(SCENARIO_PROGRAM, {"check", "--watch", "--dir", w.string(), "S", "T"});
  std::string err;
  ASSERT_TRUE(watch.read_error_until(err, [](const std::string& e) { return count_of(e, tool::kWatchEnds) >= 1; },
                                     kDeadline))
      << err;
  std::filesystem::remove_all(outer / "a");
  EXPECT_EQ(watch.wait(kDeadline), 1);
  watch.read_error_until(err, [](const std::string& e) { return e.find("nothing is left to watch") != std::string::npos; },
                         kDeadline);
  EXPECT_NE(err.find("nothing is left to watch"), std::string::npos) << err;
}

}  // namespace
}  // namespace scenario::testing
