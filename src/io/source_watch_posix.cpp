#include "io/source_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace scenario {
namespace {

// A file is saved when it is closed after writing or renamed into place; it
// is gone when removed or renamed away; a link to it may be made anew.
constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM;
// The directory itself removed or renamed; the system also says
// IN_IGNORED once a watch is gone.
constexpr uint32_t kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF;
// A name made, replaced or taken away: a link may now lead elsewhere.
constexpr uint32_t kNameEvents = IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM;
constexpr uint32_t kGoneEvents = IN_DELETE | IN_MOVED_FROM;
constexpr size_t kEventBuffer = 16 * 1024;

int descriptor(std::intptr_t waitable) { return static_cast<int>(waitable); }

// Where a link leads, when name is one; nothing else.
std::optional<std::filesystem::path> link_target(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return std::nullopt;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  if (error) return std::nullopt;
  return target;
}

}  // namespace

SourceWatch::SourceWatch(const std::filesystem::path& dir, std::vector<std::string> names)
    : waitable_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), dir_(std::filesystem::absolute(dir)), names_(std::move(names)) {
  if (waitable_ < 0) throw std::system_error(errno, std::generic_category(), "cannot watch " + dir.string());
  if (!watch_what_is_there()) {
    const int error = errno;
    close(descriptor(waitable_));
    throw std::system_error(error, std::generic_category(), "cannot watch " + dir.string());
  }
}

SourceWatch::~SourceWatch() { close(descriptor(waitable_)); }

bool SourceWatch::watch_what_is_there() {
  // The new watches are put before the old ones go, so that no change falls
  // between the two; a directory watched for two reasons keeps both masks.
  const int fd = descriptor(waitable_);
  const std::vector<Watched> before = std::exchange(watched_, {});
  const auto watch = [fd](const std::filesystem::path& dir, uint32_t events) {
    return inotify_add_watch(fd, dir.c_str(), events | IN_MASK_ADD);
  };
  directory_watch_ = watch(dir_, kFileEvents | kSelfEvents);
  const int error = errno;
  for (const std::string& name : names_) {
    if (directory_watch_ >= 0) watched_.push_back({directory_watch_, name, false});
    // A saved file that is a link is written where it leads.
    if (const auto target = link_target(dir_ / name)) {
      const int linked = watch(target->parent_path(), kFileEvents);
      if (linked >= 0) watched_.push_back({linked, target->filename().string(), false});
    }
  }
  // The directory made again, or a link put in its place, is seen from the
  // one holding it.
  const int parent = watch(dir_.parent_path(), kNameEvents | kSelfEvents);
  if (parent >= 0) watched_.push_back({parent, dir_.filename().string(), true});
  for (const Watched& old : before) {
    if (!watching(old.watch)) inotify_rm_watch(fd, old.watch);
  }
  if (directory_watch_ < 0 && parent < 0) {
    throw std::system_error(error, std::generic_category(),
                            "nothing is left to watch: neither " + dir_.string() + " nor the directory holding it");
  }
  errno = error;
  return directory_watch_ >= 0;
}

bool SourceWatch::watching(int watch) const {
  return std::any_of(watched_.begin(), watched_.end(), [watch](const Watched& watched) { return watched.watch == watch; });
}

bool SourceWatch::saved() {
  alignas(inotify_event) std::array<char, kEventBuffer> buffer{};
  bool concerned = false;
  bool look_again = false;
  for (;;) {
    const ssize_t got = read(descriptor(waitable_), buffer.data(), buffer.size());
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      const std::string name = event.len > 0 ? buffer.data() + at + static_cast<ssize_t>(sizeof event) : "";
      at += static_cast<ssize_t>(sizeof event + event.len);
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        notices_.push_back("the system dropped changes of " + dir_.string() + "; the sources are read again as they are");
        look_again = true;
      } else if ((event.mask & (kSelfEvents | IN_IGNORED)) != 0 && watching(event.wd)) {
        // A directory watched is gone or moved: the directory itself, the
        // one holding it, or one a link leads to.
        if (event.wd == directory_watch_ && (event.mask & kSelfEvents) != 0) {
          notices_.push_back(dir_.string() + " was removed or renamed; watching what is there now");
        }
        look_again = true;
      }
      for (const Watched& watched : watched_) {
        if (watched.watch != event.wd || watched.name != name) continue;
        concerned = true;
        look_again = look_again || watched.the_directory || (event.mask & kNameEvents) != 0;
        if (!watched.the_directory && (event.mask & kGoneEvents) != 0) notices_.push_back(name + " was removed");
      }
    }
  }
  if (!look_again) return concerned;
  const bool watched_before = directory_watch_ >= 0;
  const bool watched_now = watch_what_is_there();
  if (watched_before && !watched_now) {
    notices_.push_back(dir_.string() + " is gone; waiting for it to be made again");
  } else if (!watched_before && watched_now) {
    notices_.push_back(dir_.string() + " is there again; watching it");
  }
  return true;
}

std::vector<std::string> SourceWatch::notices() { return std::exchange(notices_, {}); }

}  // namespace scenario
