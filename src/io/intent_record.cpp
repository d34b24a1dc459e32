#include "io/intent_record.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <optional>

#include "io/directory_to_sync.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/path_text.h"
#include "io/read_file.h"
#include "io/run_lock.h"
#include "io/system_files.h"
#include "io/temporaries.h"

namespace scenario {
namespace {

constexpr std::string_view kHeader = "scenario intent 1\n";
constexpr SizeCap kLargestRecord{1 << 20, "the largest intent record"};

// A plain name of a file in the directory itself: no separator of either
// system (nor Windows' drive and stream mark), and no step up.
bool plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// A temporary of target as a run makes it: mkstemp (and its Windows twin)
// puts ASCII letters and digits in place of XXXXXX, nothing that could
// separate or step out of a name.
bool is_temporary_of(std::string_view temporary, std::string_view target) {
  const size_t unique_size = std::min(temporary.size(), kTemporaryUnique.size());
  const std::string_view unique = temporary.substr(temporary.size() - unique_size);
  const auto made = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  return temporary_target(temporary) == target && std::all_of(unique.begin(), unique.end(), made);
}

// Throws the refusal of a record for one of its names, before anything is
// renamed.
[[noreturn]] void refuse(std::string_view name, std::string_view why) {
  throw std::runtime_error("it names " + std::string(name) + ", " + std::string(why) +
                           "; the record is refused and nothing was renamed");
}

// A name the record may hold: a file a run writes and the temporary the
// program makes of it, both plain names in the record's directory. The
// directory's lock file and the record itself are io/'s own, never a target.
void check_names(const Renaming& renaming, OwnFileName own) {
  for (const std::string& name : {renaming.temporary, renaming.target}) {
    if (!plain_name(name)) refuse(name, "which is not a plain name of a file in the record's directory");
  }
  if (renaming.target == kRunLockName || renaming.target == kIntentName || own == nullptr || !own(renaming.target)) {
    refuse(renaming.target, "which is not a file this program writes");
  }
  if (!is_temporary_of(renaming.temporary, renaming.target)) {
    refuse(renaming.temporary, "which is not a temporary this program makes of " + renaming.target);
  }
}

// The next NUL-ended name of the record, from at on.
std::string_view next_name(std::string_view bytes, size_t& at) {
  const size_t end = bytes.find('\0', at);
  if (end == std::string_view::npos) throw std::runtime_error("a name without its end");
  const std::string_view name = bytes.substr(at, end - at);
  at = end + 1;
  return name;
}

// What stands at a name of the record, a link not followed.
system_files::Kind kind_at(const std::filesystem::path& path) {
  int error = 0;
  const system_files::Kind kind = system_files::kind_of(path, error);
  if (kind == system_files::Kind::kMissing && error != ENOENT) fail("cannot look at", path, error);
  return kind;
}

std::string kind_text(system_files::Kind kind) {
  switch (kind) {
    case system_files::Kind::kLink: return "a symbolic link";
    case system_files::Kind::kDirectory: return "a directory";
    default: return "neither a file nor a directory";
  }
}

// A temporary is the regular file a writer made, or gone once renamed; a
// target a regular file or not yet there. A link at either name would carry
// the rename out of the directory, or put a link where a file was.
void check_files(const std::filesystem::path& dir, const Renaming& renaming) {
  using Kind = system_files::Kind;
  const Kind temporary = kind_at(dir / path_of_text(renaming.temporary));
  if (temporary != Kind::kRegular && temporary != Kind::kMissing) {
    refuse(renaming.temporary, "which is " + kind_text(temporary) + ", not a temporary file");
  }
  const Kind target = kind_at(dir / path_of_text(renaming.target));
  if (target != Kind::kRegular && target != Kind::kMissing) {
    refuse(renaming.target, "which is " + kind_text(target) + ", not a file a run writes");
  }
}

void complete(const std::filesystem::path& dir, const std::vector<Renaming>& renamings) {
  for (const Renaming& renaming : renamings) check_files(dir, renaming);
  FileSystem& files = file_system();
  const DirectoryToSync to_sync(dir);
  for (const Renaming& renaming : renamings) {
    const std::filesystem::path temporary = dir / path_of_text(renaming.temporary);
    if (kind_at(temporary) == system_files::Kind::kMissing) continue;  // renamed before the stop
    if (files.rename(temporary, dir / path_of_text(renaming.target)) != 0) {
      fail_in_directory("cannot replace", dir / path_of_text(renaming.target), errno);
    }
  }
  to_sync.sync();
  remove_intent(dir);
}

}  // namespace

std::string encode_intent(const std::vector<Renaming>& renamings) {
  std::string bytes(kHeader);
  for (const Renaming& renaming : renamings) {
    for (const std::string& name : {renaming.temporary, renaming.target}) {
      bytes += name;
      bytes += '\0';
    }
  }
  return bytes;
}

std::vector<Renaming> decode_intent(std::string_view bytes, OwnFileName own) {
  if (!bytes.starts_with(kHeader)) throw std::runtime_error("not an intent record of this program");
  std::vector<Renaming> renamings;
  for (size_t at = kHeader.size(); at < bytes.size();) {
    Renaming renaming;
    renaming.temporary = next_name(bytes, at);
    renaming.target = next_name(bytes, at);
    check_names(renaming, own);
    renamings.push_back(std::move(renaming));
  }
  return renamings;
}

void remove_intent(const std::filesystem::path& dir) {
  const std::filesystem::path record = dir / kIntentName;
  if (file_system().unlink(record) != 0 && errno != ENOENT) fail("cannot remove", record, errno);
}

bool switch_pending(const std::filesystem::path& dir) { return !file_missing(dir / kIntentName); }

void complete_pending_switch(const std::filesystem::path& dir, OwnFileName own) {
  const std::filesystem::path record = dir / kIntentName;
  try {
    const std::optional<FileBytes> bytes = read_file_if_present(record, kLargestRecord);
    if (!bytes) return;
    complete(dir, decode_intent(*bytes, own));
  } catch (const std::exception& e) {
    throw std::runtime_error("cannot finish the switch of files recorded in " + text_of_path(record) + ": " + e.what());
  }
}

}  // namespace scenario
