/*
 * Routes every file operation of io/ through a FileSystem whose methods each ask before() first.
 * On a refusal they set errno and return -1 without touching the disk; otherwise they call the
 * matching system_files function. file_system() hands out the replacement installed by the
 * innermost live ScopedFileSystem, or a static default when none is. Each ScopedFileSystem
 * restores the one it displaced, so nested scopes must end in reverse order of creation.
 */
#include "io/file_system.h"

#include <cerrno>

#include "io/system_files.h"

namespace scenario {
namespace {

FileSystem& system_file_system() {
  static FileSystem system;
  return system;
}

// Null means the system's own file system is in use; only ScopedFileSystem sets or restores this.
FileSystem* current = nullptr;

}  // namespace

std::string_view op_name(FileOp op) {
  switch (op) {
    case FileOp::kOpen: return "open";
    case FileOp::kRead: return "read";
    case FileOp::kWrite: return "write";
    case FileOp::kFsync: return "fsync";
    case FileOp::kClose: return "close";
    case FileOp::kRename: return "rename";
    case FileOp::kUnlink: return "unlink";
    case FileOp::kFchmod: return "fchmod";
  }
  // Reached only for a value outside the enumerators.
  return "operation";
}

bool FileSystem::refused(FileOp op, const std::filesystem::path& path) {
  const int error = before(op, path);
  if (error == 0) return false;
  // Set so that callers read errno exactly as after a real failed call.
  errno = error;
  return true;
}

int FileSystem::open_to_read(const std::filesystem::path& path) {
  if (refused(FileOp::kOpen, path)) return -1;
  return system_files::open_to_read(path);
}

int FileSystem::open_directory(const std::filesystem::path& path) {
  if (refused(FileOp::kOpen, path)) return -1;
  return system_files::open_directory(path);
}

int FileSystem::open_lock_file(const std::filesystem::path& path, bool may_create) {
  if (refused(FileOp::kOpen, path)) return -1;
  return system_files::open_lock_file(path, may_create);
}

int FileSystem::make_temporary(std::filesystem::path& pattern) {
  if (refused(FileOp::kOpen, pattern)) return -1;
  return system_files::make_temporary(pattern);
}

ssize_t FileSystem::read(int fd, char* buffer, size_t size, const std::filesystem::path& path) {
  if (refused(FileOp::kRead, path)) return -1;
  return system_files::read(fd, buffer, size);
}

ssize_t FileSystem::write(int fd, std::string_view bytes, const std::filesystem::path& path) {
  if (refused(FileOp::kWrite, path)) return -1;
  return system_files::write(fd, bytes);
}

ssize_t FileSystem::pwrite(int fd, std::string_view bytes, uint64_t offset, const std::filesystem::path& path) {
  if (refused(FileOp::kWrite, path)) return -1;
  // A positioned write counts as kWrite, so a test cannot tell it from a plain write.
  return system_files::write_at(fd, bytes, offset);
}

int FileSystem::fsync(int fd, const std::filesystem::path& path) {
  if (refused(FileOp::kFsync, path)) return -1;
  return system_files::sync(fd);
}

int FileSystem::fsync_directory(int fd, const std::filesystem::path& path) {
  if (refused(FileOp::kFsync, path)) return -1;
  return system_files::sync_directory(fd);
}

int FileSystem::close(int fd, const std::filesystem::path& path) {
  // A refused close still lets the descriptor go, as a failed close does.
  if (refused(FileOp::kClose, path)) {
    // Saved because the real close may overwrite errno, and the refused error is the one to
    // report. The descriptor is still released, so a refused close never leaks it.
    const int error = errno;
    system_files::close(fd);
    errno = error;
    return -1;
  }
  return system_files::close(fd);
}

int FileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The refusal is asked about the destination path, not the source.
  if (refused(FileOp::kRename, to)) return -1;
  return system_files::replace(from, to);
}

int FileSystem::unlink(const std::filesystem::path& path) {
  if (refused(FileOp::kUnlink, path)) return -1;
  return system_files::remove(path);
}

int FileSystem::make_ordinary(int fd, const std::filesystem::path& path) {
  if (refused(FileOp::kFchmod, path)) return -1;
  return system_files::make_ordinary(fd);
}

FileSystem& file_system() { return current != nullptr ? *current : system_file_system(); }

// Saves the one in use so the destructor can put it back, which allows nested scopes.
ScopedFileSystem::ScopedFileSystem(FileSystem& replacement) : previous_(current) { current = &replacement; }

ScopedFileSystem::~ScopedFileSystem() { current = previous_; }

}  // namespace scenario
