#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace scenario {

// Tells when one of a directory's files is saved. It watches the directory
// rather than the files, so that an editor that writes a new file and
// renames it over the old one is seen like one that writes in place.
class SourceWatch {
 public:
  // Throws std::system_error when the directory cannot be watched.
  SourceWatch(const std::filesystem::path& dir, std::vector<std::string> names);
  ~SourceWatch();
  SourceWatch(const SourceWatch&) = delete;
  SourceWatch& operator=(const SourceWatch&) = delete;

  // What a wait for the directory's changes takes: an inotify descriptor,
  // readable when events wait (POSIX), or a change notification handle,
  // signalled on any change in the directory (Windows).
  std::intptr_t waitable() const { return waitable_; }

  // Takes the changes that wait; true when one of them concerns a watched
  // name.
  bool saved();

 private:
  std::intptr_t waitable_ = -1;
  std::filesystem::path dir_;
  std::vector<std::string> names_;
  // Where the system tells only that something in the directory changed
  // (Windows): each watched file's time of last write and size, as last seen.
  std::vector<std::pair<std::filesystem::file_time_type, std::uintmax_t>> seen_;
};

}  // namespace scenario
