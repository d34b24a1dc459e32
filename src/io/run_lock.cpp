#include "io/run_lock.h"

#include <cerrno>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "io/file_error.h"
#include "io/file_system.h"
#include "io/intent_record.h"
#include "io/path_text.h"
#include "io/system_files.h"
#include "io/temporaries.h"

namespace scenario {
namespace {

// A lock file that is there but cannot be opened: a link, or another user's.
[[noreturn]] void fail_on_lock_file(const std::filesystem::path& path, int error) {
  int ignored = 0;
  if (system_files::kind_of(path, ignored) == system_files::Kind::kLink) {
    fail("cannot use the lock file", path, kSymbolicLink);
  }
  const std::optional<uint32_t> owner = system_files::other_users_file(path);
  if (owner && error == EACCES) {
    fail("cannot open the lock file of another user's run (user " + std::to_string(*owner) +
             " made it, and this user may not read it); wait for that run to end, or ask them to remove",
         path, error);
  }
  fail_to_make("cannot make the lock file", path, error);
}

// The lock file, made when missing. Another user's, which this one may not
// write, is opened for reading: the lock takes either.
int open_lock_file(const std::filesystem::path& path) {
  FileSystem& files = file_system();
  int fd = files.open_lock_file(path, true);
  if (fd >= 0) return fd;
  int error = errno;
  if (error == EACCES) {
    fd = files.open_lock_file(path, false);
    if (fd >= 0) return fd;
    if (errno != ENOENT) error = errno;  // no file there: this user may not make one
  }
  fail_on_lock_file(path, error);
}

// The descriptor of the locked lock file, or -1 while another run holds it.
int try_lock(const std::filesystem::path& path) {
  const int fd = open_lock_file(path);
  const int error = system_files::lock_now(fd);
  if (error != 0) {
    system_files::close(fd);
    if (error != EWOULDBLOCK) fail("cannot lock", path, error);
    return -1;
  }
  // The lock is held on the file the name stands for: a holder that let go
  // may have removed the file this descriptor still locks.
  if (system_files::same_file(fd, path)) return fd;
  system_files::close(fd);
  return -1;
}

std::string seconds(std::chrono::milliseconds wait) {
  std::ostringstream text;
  text << static_cast<double>(wait.count()) / 1000.0 << " s";
  return text.str();
}

}  // namespace

RunLock::RunLock(const std::filesystem::path& dir, std::chrono::milliseconds wait, OwnFileName own)
    : path_(dir / kRunLockName) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while ((fd_ = try_lock(path_)) < 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      throw DirectoryBusy("another run is using " + text_of_path(dir) + ": its lock " + text_of_path(path_) +
                          " was still held after " + seconds(wait));
    }
    std::this_thread::sleep_for(kRunLockPoll);
  }
  try {
    // In this order: the sweep would take the temporaries of a switch that a
    // stopped run recorded for temporaries of dead writers.
    complete_pending_switch(dir, own);
    if (own != nullptr) remove_dead_temporaries(dir, own);
  } catch (...) {
    let_go();
    throw;
  }
}

RunLock::~RunLock() { let_go(); }

void RunLock::let_go() {
  // Removed while still held: a run waiting on this file sees it gone and
  // makes a new one.
  file_system().unlink(path_);
  system_files::close(fd_);
}

void settle_pending_switch(const std::filesystem::path& file_dir, OwnFileName own) {
  const std::filesystem::path dir = file_dir.empty() ? std::filesystem::path(".") : file_dir;
  if (!switch_pending(dir)) return;
  const std::string where = text_of_path(dir);
  try {
    const RunLock lock(dir, std::chrono::milliseconds(0), own);
  } catch (const DirectoryBusy&) {
    throw std::runtime_error("the scenario files in " + where +
                             " are being switched to new ones by another run: read them once it has ended");
  } catch (const std::exception& e) {
    throw std::runtime_error("the scenario files in " + where +
                             " are between two sets, and the switch to the new one cannot be finished here: " +
                             e.what());
  }
}

}  // namespace scenario
