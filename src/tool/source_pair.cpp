/*
 * Writes a line source and a train source for the export and new commands. Without force it names
 * each path that is already taken and writes nothing. Otherwise it makes the directory and writes
 * both tables. Every problem ends as a message on stderr and the scenario error status.
 */
#include "tool/source_pair.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "io/file_error.h"
#include "io/path_text.h"
#include "tool/commands.h"
#include "tool/diagnostic.h"

namespace scenario::tool {
namespace {

// Something already stands at the path: a file, a directory, even a dangling
// link.
bool taken(const std::filesystem::path& path) {
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link counts as taken; an error leaves the
  // path counted as free.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::vector<std::filesystem::path> sources_in_the_way(const RunFiles& files) {
  std::vector<std::filesystem::path> in_the_way;
  for (const auto& path : {files.line_source, files.train_source}) {
    if (taken(path)) in_the_way.push_back(path);
  }
  return in_the_way;
}

// DIR and its parents, made when missing; a file in the way is named as one.
void make_directory(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error) return;
  // A file where a directory should be is reported as not a directory, whichever of these two
  // codes the system gave.
  if (error == std::errc::not_a_directory || error == std::errc::file_exists) fail("cannot write into", dir, ENOTDIR);
  fail_to_make("cannot make the directory", dir, error.value());
}

}  // namespace

int write_source_pair(std::string_view command, const RunFiles& files, bool force, LineTable line, LineTable train) {
  if (!force) {
    const std::vector<std::filesystem::path> in_the_way = sources_in_the_way(files);
    // Every taken path is reported before the command gives up, not just the first one.
    for (const auto& path : in_the_way) {
      std::cerr << command_message(command, text_of_path(path) + " already exists; --force overwrites it");
    }
    if (!in_the_way.empty()) return kScenarioError;
  }
  try {
    const std::filesystem::path dir = files.line_source.parent_path();
    // An empty parent means the current directory, which needs no making.
    if (!dir.empty()) make_directory(dir);
    write_table(files.line_source, line);
    // The line source is written first, so a failure here leaves that file already written.
    write_table(files.train_source, train);
  } catch (const std::system_error& e) {
    std::cerr << command_message(command, e.what());
    return kScenarioError;
  }
  return kSuccess;
}

}  // namespace scenario::tool
