/*
 * Thin POSIX wrappers through which the io layer reaches the file system, so the same calls serve
 * on each platform. The open, read, write, sync, rename and remove calls pass the system call's
 * result straight through: -1 with errno set on failure. regular_file_size and lock_now instead
 * return the error number itself, and 0 on success. Every open here, mkostemp included, is
 * close-on-exec, so a started program inherits none of these descriptors.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "io/system_files.h"

namespace scenario::system_files {

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer to appear.
int open_to_read(const std::filesystem::path& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

int open_directory(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int open_lock_file(const std::filesystem::path& path, bool may_create) {
  // O_NOFOLLOW makes the open fail when the final name is a symbolic link; a created file gets
  // 0666 less the umask.
  if (may_create) return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

int make_temporary(std::filesystem::path& pattern) {
  std::string name = pattern.native();
  // mkostemp overwrites the trailing XXXXXX in place, so the name is copied back into pattern for
  // the caller to learn.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  pattern = std::move(name);
  return fd;
}

ssize_t read(int fd, char* buffer, size_t size) { return ::read(fd, buffer, size); }

ssize_t write(int fd, std::string_view bytes) { return ::write(fd, bytes.data(), bytes.size()); }

ssize_t write_at(int fd, std::string_view bytes, uint64_t offset) {
  return ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
}

int sync(int fd) { return ::fsync(fd); }

int sync_directory(int fd) { return ::fsync(fd); }

int close(int fd) { return ::close(fd); }

int replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str());
}

int remove(const std::filesystem::path& path) { return ::unlink(path.c_str()); }

int make_ordinary(int fd) {
  // Scenario files are as readable as any other file the user makes; mkstemp
  // makes them private.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::fchmod(fd, 0666 & ~mask);
}

int regular_file_size(int fd, std::uintmax_t& size) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return kNotRegularFile;
  size = static_cast<std::uintmax_t>(status.st_size);
  return 0;
}

bool missing(const std::filesystem::path& path) {
  struct stat status {};
  // Only a definite ENOENT counts as missing; a stat refused for another reason, such as EACCES,
  // answers false.
  return ::stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

Kind kind_of(const std::filesystem::path& path, int& error) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    error = errno;
    return Kind::kMissing;
  }
  error = 0;
  if (S_ISREG(status.st_mode)) return Kind::kRegular;
  if (S_ISDIR(status.st_mode)) return Kind::kDirectory;
  if (S_ISLNK(status.st_mode)) return Kind::kLink;
  return Kind::kOther;
}

bool same_file(int fd, const std::filesystem::path& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

std::optional<uint32_t> other_users_file(const std::filesystem::path& path) {
  struct stat status {};
  // lstat reports the owner of a link itself; nothing is returned when the file cannot be examined
  // or belongs to the effective user.
  if (::lstat(path.c_str(), &status) != 0 || status.st_uid == ::geteuid()) return std::nullopt;
  return status.st_uid;
}

int lock_now(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno; }

int may_replace(const std::filesystem::path& /*path*/) { return 0; }

std::filesystem::path running_program() { return std::filesystem::read_symlink("/proc/self/exe"); }

pid_t process_id() { return ::getpid(); }

// Signal 0 only tests that the process exists. EPERM means it lives under another user, so only
// ESRCH counts as gone.
bool process_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace scenario::system_files
