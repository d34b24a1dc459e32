#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace scenario {

// Tells when one of a directory's files is saved. It watches the directory
// rather than the files, so that an editor that writes a new file and
// renames it over the old one is seen like one that writes in place. It
// never goes deaf: when the directory is removed, renamed or replaced (by a
// link too), or the system drops events, it looks again and watches what is
// there now; a watched file that is a link elsewhere is watched where it
// leads.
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
  // name, or when the watch had to look again (the directory gone or back,
  // events dropped), so that the files are read as they are now. Throws
  // std::system_error when nothing is left to watch: neither the directory
  // nor the one holding it.
  bool saved();

  // What the watch has had to say since last asked, a sentence each: the
  // directory gone or back, events the system dropped, a file removed.
  std::vector<std::string> notices();

 private:
  std::intptr_t waitable_ = -1;
  std::filesystem::path dir_;
  std::vector<std::string> names_;
  std::vector<std::string> notices_;
  // What is watched (POSIX): each watch and the name in it that matters,
  // the directory's own name in the one holding it among them.
  struct Watched {
    int watch;
    std::string name;
    bool the_directory;
  };
  std::vector<Watched> watched_;
  int directory_watch_ = -1;
  // Puts the watches on what is there now; false when the directory cannot
  // be watched (POSIX).
  bool watch_what_is_there();
  bool watching(int watch) const;
  // Where the system tells only that something in the directory changed
  // (Windows): each watched file's time of last write and size, as last seen.
  std::vector<std::pair<std::filesystem::file_time_type, std::uintmax_t>> seen_;
};

}  // namespace scenario
