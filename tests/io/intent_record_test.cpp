/*
 * Checks the text record of pending renamings through encode_intent and decode_intent, and that a
 * run taking the directory's lock refuses a hostile record as a whole. A record pairs each
 * temporary with its target, and decoding is given a predicate that says which targets are the
 * run's own. The first test feeds decode_intent malformed entries directly; the second writes a
 * record next to planted files, links and directories, takes a RunLock, and then compares the
 * whole surrounding tree, including a user's directory outside the locked one, against a snapshot.
 */
#include "io/intent_record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "io/replace_file.h"
#include "io/run_lock.h"
#include "support/temp_dir.h"

namespace scenario {
namespace {

using testing::TempDir;

// The files a run writes, in these tests.
bool own_file(std::string_view name) { return name == "a" || name == "b"; }

// A sound record comes back in its order: the entry for "b" is still second.
TEST(IntentRecord, NamesOnlyTemporariesOfOwnFilesAsPlainNames) {
  const std::vector<Renaming> renamings = {{".a.part-12-Ab3dEf", "a"}, {".b.part-7-zzzzzz", "b"}};
  const std::vector<Renaming> read = decode_intent(encode_intent(renamings), own_file);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].temporary, ".b.part-7-zzzzzz");
  EXPECT_EQ(read[1].target, "b");

  const struct {
    Renaming renaming;
    const char* refused;  // the name the refusal gives
  } cases[] = {
      {{"a", "b"}, "a"},                                          // not a temporary
      {{".a.part-12-Ab3dEf", "b"}, ".a.part-12-Ab3dEf"},          // a temporary of another file
      {{".a.part-12-Ab3dEf", "../a"}, "../a"},                    // out of the directory
      {{"../.a.part-12-Ab3dEf", "a"}, "../.a.part-12-Ab3dEf"},
      {{"..\\.a.part-12-Ab3dEf", "a"}, "..\\.a.part-12-Ab3dEf"},  // Windows' separator
      {{".a.part-12-Ab3dEf", "C:a"}, "C:a"},                      // Windows' drive
      {{".a.part-12-Ab3dEf", ""}, ""},
      {{".a.part-12-/notes", "a"}, ".a.part-12-/notes"},          // through a directory
      {{".a.part-12-Ab.dEf", "a"}, ".a.part-12-Ab.dEf"},          // a unique part mkstemp never makes
      {{".thesis.txt.part-1-AAAAAA", "thesis.txt"}, "thesis.txt"},  // a user's file
      {{".scenario.lock.part-1-AAAAAA", ".scenario.lock"}, ".scenario.lock"},
      {{".scenario.intent.part-1-AAAAAA", ".scenario.intent"}, ".scenario.intent"},
  };
  for (const auto& c : cases) {
    try {
      // Each bad entry follows a sound one, so the refusal must come from the bad entry and not
      // from the first entry it reads.
      decode_intent(encode_intent({renamings[0], c.renaming}), own_file);
      ADD_FAILURE() << "accepted " << c.renaming.temporary << " for " << c.renaming.target;
    } catch (const std::runtime_error& e) {
      // The comma after the name keeps a short name from matching inside a longer one: "it names
      // a," does not match "it names .a.part-12-Ab3dEf,".
      EXPECT_NE(std::string(e.what()).find("it names " + std::string(c.refused) + ","), std::string::npos) << e.what();
    }
  }
  // With no predicate, even the sound record is expected to be refused.
  EXPECT_THROW(decode_intent(encode_intent(renamings), nullptr), std::runtime_error);  // no file is own
  // A header and a temporary with no target after it.
  EXPECT_THROW(decode_intent("scenario intent 1\n.a.part-12-Ab3dEf", own_file), std::runtime_error);  // cut short
  EXPECT_THROW(decode_intent("something else", own_file), std::runtime_error);
}

// What stands in a tree, links not followed: a file's bytes, a link's target,
// or a directory.
std::map<std::string, std::string> tree_of(const std::filesystem::path& root) {
  // Keys are generic relative paths, so the snapshots compare the same way whatever separator the
  // system uses.
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
    // Checked before is_directory, which follows links: a link to ../H would otherwise be recorded
    // as a directory and a change of its target would go unseen.
    if (entry.is_symlink()) {
      tree[name] = "link to " + std::filesystem::read_symlink(entry.path()).generic_string();
    } else if (entry.is_directory()) {
      tree[name] = "directory";
    } else {
      // A file that cannot be read still gets an entry, so its appearing or vanishing shows in the
      // comparison.
      tree[name] = testing::bytes_of(entry.path()).value_or("unreadable");
    }
  }
  return tree;
}

// What a hostile record finds in the directory beside it.
struct Planted {
  enum Kind { kFile, kDirectory, kLink } kind;
  std::string name;
  // Empty for files and directories.
  std::string to;  // a link's target
};

// A record that a run holding the lock finds and must refuse whole, with the
// directory it sits in and a user's directory H beside it: nothing inside or
// outside the directory may change.
TEST(IntentRecord, HostileRecordsAreRefusedWholeAndTouchNothing) {
  const struct {
    const char* what;
    std::vector<Planted> planted;
    std::vector<Renaming> record;
    const char* refused;
  } cases[] = {
      {"a temporary through a link out of the directory",
       {{Planted::kLink, ".a.part-1-", "../H"}},
       {{".a.part-1-/notes", "a"}},
       ".a.part-1-/notes"},
      {"a temporary that is a link to a user's file",
       {{Planted::kLink, ".a.part-1-AAAAAA", "../H/notes"}},
       {{".a.part-1-AAAAAA", "a"}},
       ".a.part-1-AAAAAA"},
      {"a temporary that is a directory",
       {{Planted::kDirectory, ".a.part-1-AAAAAA", ""}},
       {{".a.part-1-AAAAAA", "a"}},
       ".a.part-1-AAAAAA"},
      {"a target that is a link to a user's file",
       {{Planted::kFile, ".b.part-1-AAAAAA", ""}, {Planted::kLink, "b", "../H/notes"}},
       {{".b.part-1-AAAAAA", "b"}},
       "b"},
      {"a step up", {{Planted::kFile, ".a.part-1-AAAAAA", ""}}, {{"../dir/.a.part-1-AAAAAA", "a"}},
       "../dir/.a.part-1-AAAAAA"},
      {"a user's file", {{Planted::kFile, ".thesis.txt.part-1-AAAAAA", ""}},
       {{".thesis.txt.part-1-AAAAAA", "thesis.txt"}}, "thesis.txt"},
      {"the lock file", {{Planted::kFile, ".scenario.lock.part-1-AAAAAA", ""}},
       {{".scenario.lock.part-1-AAAAAA", ".scenario.lock"}}, ".scenario.lock"},
      {"a sound entry before a refused one",
       {{Planted::kFile, ".a.part-1-AAAAAA", ""}, {Planted::kLink, ".b.part-1-AAAAAA", "../H/notes"}},
       {{".a.part-1-AAAAAA", "a"}, {".b.part-1-AAAAAA", "b"}},
       ".b.part-1-AAAAAA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh outer directory for each case, so nothing planted by one case is seen by the next.
    const TempDir outer;
    std::filesystem::create_directory(outer / "H");
    // H/notes sits outside the locked directory, where the links of the cases point.
    replace_file(outer / "H" / "notes", "the user's notes");
    const std::filesystem::path dir = outer / "dir";
    std::filesystem::create_directory(dir);
    // The targets hold "old" bytes, so any rename onto them would change the snapshot.
    for (const char* name : {"a", "b", "thesis.txt"}) replace_file(dir / name, std::string("old ") + name);
    for (const Planted& planted : c.planted) {
      const std::filesystem::path at = dir / planted.name;
      // create_symlink and create_directory fail on an existing name, so the planted entry first
      // replaces any file of that name, such as "b".
      std::filesystem::remove(at);
      if (planted.kind == Planted::kFile) replace_file(at, "new " + planted.name);
      if (planted.kind == Planted::kDirectory) std::filesystem::create_directory(at);
      if (planted.kind == Planted::kLink) std::filesystem::create_symlink(planted.to, at);
    }
    replace_file(dir / std::string(kIntentName), encode_intent(c.record));
    // The snapshot includes the record, so the refusal must also leave the record itself in place.
    const std::map<std::string, std::string> before = tree_of(outer.path());

    try {
      // A zero wait, because nothing else holds the lock; the record is read as the lock is taken
      // and is expected to make the constructor throw.
      const RunLock lock(dir, std::chrono::milliseconds(0), own_file);
      ADD_FAILURE() << "the record was taken";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("it names " + std::string(c.refused) + ","), std::string::npos) << message;
      EXPECT_NE(message.find("nothing was renamed"), std::string::npos) << message;
    }
    // Compared over outer, so a change through a link into H fails the case as well.
    EXPECT_EQ(tree_of(outer.path()), before);
  }
}

}  // namespace
}  // namespace scenario
