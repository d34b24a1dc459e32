/*
 * Gives failed file operations an error category whose messages read as plain reasons. Negative
 * codes carry the program's own reasons, and others are errno values worded by the generic
 * category. It also words failures to put or make a file so that an ENOENT caused by a vanished
 * directory names that directory, not the file.
 */
#include "io/file_error.h"

#include <cerrno>

#include "io/path_text.h"
#include "io/system_files.h"

namespace scenario {
namespace {

class FileCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "file"; }
  std::string message(int error) const override {
    if (error == ENOENT) return "does not exist";
    if (error == kNotRegularFile) return "not a regular file";
    if (error == kDirectoryGone) return "it was removed or renamed during the run";
    if (error == kNoNewFiles) return "its directory takes no new files";
    if (error == kSymbolicLink) return "it is a symbolic link, which a run never follows; remove it";
    if (error == kHeldOpen) {
      return "another program holds it open (the simulator, with this scenario loaded?); close the scenario "
             "there and run again: the files in place are kept whole";
    }
    if (error == kReservedName) {
      return "Windows keeps this name for a device or refuses its form (CON, NUL, COM1…, a name ending in a dot "
             "or a blank, a colon); choose another name";
    }
    return std::generic_category().message(error);
  }
  // An errno still compares equal to its std::errc.
  std::error_condition default_error_condition(int error) const noexcept override {
    // Negative codes stay in this category, so they never compare equal to any std::errc
    // condition.
    if (error < 0) return {error, *this};
    return {error, std::generic_category()};
  }
};

}  // namespace

const std::error_category& file_category() {
  // A function-local static gives one instance, which matters because error categories compare by
  // address.
  static const FileCategory category;
  return category;
}

namespace {

std::filesystem::path directory_of(const std::filesystem::path& path) {
  // A bare file name has an empty parent, so it is read as the current directory.
  return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

bool directory_missing(const std::filesystem::path& path) {
  return system_files::missing(directory_of(path));
}

}  // namespace

void fail_in_directory(const std::string& what, const std::filesystem::path& path, int error) {
  // Only when the directory itself is missing is ENOENT blamed on it. Since fail never returns,
  // the plain fail below runs only otherwise.
  if (error == ENOENT && directory_missing(path)) {
    fail(what + " " + text_of_path(path.filename()) + " in the directory", directory_of(path), kDirectoryGone);
  }
  fail(what, path, error);
}

void fail_to_make(const std::string& what, const std::filesystem::path& path, int error) {
  if (error == ENOENT && directory_missing(path)) {
    // A missing directory keeps ENOENT, reported as "does not exist" for the directory.
    fail(what + " " + text_of_path(path.filename()) + " in the directory", directory_of(path), ENOENT);
  }
  // The directory exists yet ENOENT came back, so it is reported as a directory that takes no new
  // files.
  if (error == ENOENT) fail(what, path, kNoNewFiles);
  fail(what, path, error);
}

}  // namespace scenario
