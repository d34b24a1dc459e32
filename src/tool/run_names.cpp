/*
 * Checks the SCENARIO and TRAIN names before a command touches any file. Each name is checked on
 * its own first. Then the whole set of file names a run derives from them is checked for names
 * that clash once letter case is folded, names too long to write, a binary file whose name would
 * classify as another kind, and a name that would look like a leftover temporary. names_refused
 * prints the first problem found. stored_name converts a name that has already been checked to
 * Windows-1252 and treats any other name as a logic error.
 */
#include "tool/run_names.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "io/path_text.h"
#include "io/temporaries.h"
#include "model/run_files.h"
#include "model/windows1252.h"
#include "tool/diagnostic.h"

namespace scenario::tool {
namespace {

// One file of a run as the checks see it.
struct RunFile {
  // The words that name the file in messages, such as "line source".
  std::string_view role;
  std::filesystem::path path;
  std::optional<ScenarioFileKind> kind;  // for a binary file, the kind its name must tell
};

// Every file of a run, in a fixed order; a clash message names the later file of the pair first,
// so this order decides its wording.
std::vector<RunFile> files_of(const RunFiles& files) {
  return {
      {"line source", files.line_source, std::nullopt},
      {"train source", files.train_source, std::nullopt},
      {"notes sheet", files.notes, std::nullopt},
      {"slowdown order form", files.slowdowns, std::nullopt},
      {"timetable card", files.timetable, std::nullopt},
      {"line geometry file", files.line_geometry, ScenarioFileKind::kLineGeometry},
      {"entry table", files.entry_table, ScenarioFileKind::kEntryTable},
      {"cell grid", files.cell_grid, ScenarioFileKind::kCellGrid},
      {"view page", files.view_page, std::nullopt},
  };
}

std::string quoted(std::string_view label, std::string_view name) {
  return std::string(label) + " \"" + std::string(name) + "\"";
}

// The checks of one name on its own.
std::optional<std::string> name_problem(std::string_view label, std::string_view name) {
  // The checks run in this order, so an empty name is reported as empty rather than under a later
  // check.
  if (name.empty()) return std::string(label) + " is empty";
  if (name == "." || name == "..") return quoted(label, name) + " is a directory's name, not a file's";
  if (name.find('/') != std::string_view::npos) return quoted(label, name) + " holds a '/'";
  if (name.find('\0') != std::string_view::npos) return std::string(label) + " holds a NUL byte";
  // A name that passes here is one that stored_name can later convert without throwing.
  if (!utf8_to_windows1252(name)) {
    return quoted(label, name) + " cannot be stored: it is not UTF-8, or holds a character Windows-1252 lacks";
  }
  return std::nullopt;
}

// On the simulator's disks letter case does not tell files apart.
std::string folded(const std::filesystem::path& path) {
  // The comparison key is the bare file name in Windows-1252, lowercased, so two names that differ
  // only in letter case compare equal.
  return windows1252_lower(stored_name(text_of_path(path.filename())));
}

std::optional<std::string> file_problem(const RunFile& file) {
  const std::string name = text_of_path(file.path.filename());
  // The limit is measured against the longest temporary name this file could be written under, not
  // against the bare name.
  if (longest_temporary_name(name) > kLongestFileName) {
    return "the " + std::string(file.role) + " " + name + " is too long: with its temporary's mark it passes the " +
           std::to_string(kLongestFileName) + " bytes a file name may have";
  }
  // Only binary files carry a kind, and their name must classify back to that same kind.
  if (file.kind && scenario_file_kind(file.path) != file.kind) {
    return "the " + std::string(file.role) + " " + name + " would be taken for a file of another kind";
  }
  // A name that temporary_writer recognises would be deleted as a dead run's leftover, so it is
  // refused here.
  if (temporary_writer(name)) {
    return "the " + std::string(file.role) + " " + name + " would be taken for a dead run's temporary and removed";
  }
  return std::nullopt;
}

std::optional<std::string> set_problem(const std::vector<RunFile>& files) {
  std::vector<std::string> names;
  for (const RunFile& file : files) names.push_back(folded(file.path));
  // Each file is compared with every earlier one: the nine files make 36 comparisons. Any clash is
  // reported before any problem with a single file.
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (names[i] == names[j]) {
        return "the " + std::string(files[i].role) + " and the " + std::string(files[j].role) +
               " would both be " + text_of_path(files[i].path.filename());
      }
    }
  }
  for (const RunFile& file : files) {
    if (std::optional<std::string> problem = file_problem(file)) return problem;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> run_names_problem(std::string_view scenario, std::string_view train) {
  if (auto problem = name_problem("SCENARIO", scenario)) return problem;
  if (auto problem = name_problem("TRAIN", train)) return problem;
  // The set is checked with "." as its directory, because these checks look only at the file
  // names.
  if (auto problem = set_problem(files_of(run_files(".", scenario, train)))) {
    return quoted("SCENARIO", scenario) + " with " + quoted("TRAIN", train) + ": " + *problem;
  }
  return std::nullopt;
}

bool names_refused(std::string_view command, std::string_view scenario, std::string_view train) {
  const std::optional<std::string> problem = run_names_problem(scenario, train);
  // The message is printed here, so callers need only return the bad command line status.
  if (problem) std::cerr << command_message(command, *problem);
  return problem.has_value();
}

std::string stored_name(std::string_view name) {
  std::optional<std::string> stored = utf8_to_windows1252(name);
  // Reaching this line means a caller skipped run_names_problem.
  if (!stored) throw std::logic_error("an unchecked name: " + std::string(name));
  return std::move(*stored);
}

}  // namespace scenario::tool
