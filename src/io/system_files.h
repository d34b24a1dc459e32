#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "io/file_error.h"

// What io/ asks of the system, one call per need, with a POSIX and a Windows
// implementation (system_files_posix.cpp, system_files_windows.cpp) chosen
// by the build. A file is an int descriptor on both: on Windows a C runtime
// descriptor over the handle the wide Windows calls opened. Each call returns
// as the POSIX call does: 0 or a count, or -1 with errno set (Windows errors
// are given the errno of the same cause, and kHeldOpen where another program
// holds the file).
namespace scenario::system_files {

// For reading, without blocking: a FIFO without a writer is refused rather
// than waited on.
int open_to_read(const std::filesystem::path& path);
// A directory, to flush its entries to disk.
int open_directory(const std::filesystem::path& path);
// The run lock file, never through a symbolic link; made when missing if
// may_create, else opened for reading only.
int open_lock_file(const std::filesystem::path& path, bool may_create);
// mkstemp: pattern ends in XXXXXX, which becomes the name made.
int make_temporary(std::filesystem::path& pattern);

ssize_t read(int fd, char* buffer, size_t size);
ssize_t write(int fd, std::string_view bytes);
ssize_t write_at(int fd, std::string_view bytes, uint64_t offset);
int sync(int fd);
// Flushes a directory's entries, where the system needs it: on Windows a
// rename with write-through is on disk when it returns.
int sync_directory(int fd);
int close(int fd);
// Renames from over to, replacing it whole, on disk once it returns where
// the system can say so.
int replace(const std::filesystem::path& from, const std::filesystem::path& to);
int remove(const std::filesystem::path& path);
// Gives a temporary the permissions of any other file the user makes.
int make_ordinary(int fd);

// The size of the regular file open at fd; an errno or kNotRegularFile.
int regular_file_size(int fd, std::uintmax_t& size);

// Whether nothing is at path, a link followed.
bool missing(const std::filesystem::path& path);
// What a name stands for, without following a link.
enum class Kind { kMissing, kRegular, kDirectory, kLink, kOther };
// errno when the name cannot be looked at (not for a missing one).
Kind kind_of(const std::filesystem::path& path, int& error);
// Whether the file open at fd is still the one path names.
bool same_file(int fd, const std::filesystem::path& path);
// The user who made the file, where that is another user than this one.
std::optional<uint32_t> other_users_file(const std::filesystem::path& path);

// Locks the open lock file for this process without waiting: 0, or
// EWOULDBLOCK while another holds it, or another errno.
int lock_now(int fd);

// 0 when the existing file at path can be replaced now; kHeldOpen while
// another program holds it open so that it cannot (Windows), nothing to ask
// on POSIX.
int may_replace(const std::filesystem::path& path);

// The path of the running program's own file; throws when the system cannot
// say.
std::filesystem::path running_program();

pid_t process_id();
bool process_gone(pid_t pid);

}  // namespace scenario::system_files
