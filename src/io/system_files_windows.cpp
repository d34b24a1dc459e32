/*
 * These are the Windows forms of the same file calls. They are built on Win32 handles that are
 * then wrapped as C runtime descriptors, so callers keep working with ints. errno_of turns
 * GetLastError codes into errno values the callers already test for, including the project codes
 * kHeldOpen and kReservedName. Names that Windows would take for devices or would alter are
 * rejected by unless_reserved before any system call. Calls with no Windows counterpart, such as
 * directory sync, permission fixing and the owner check, succeed or answer nothing without acting.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>

#include "io/system_files.h"

// Every call takes the wide form of a path, so that any name the user's
// system takes works, whatever the code page; a path past the old 260
// characters is given the \\?\ form, which lifts the limit.
namespace scenario::system_files {
namespace {

// The margin sits below the 260-character limit. A 250-character path is made absolute,
// normalised, given backslashes and prefixed with \\?\, while a 100-character one passes
// unchanged.
constexpr size_t kShortPathLimit = 240;

std::wstring wide(const std::filesystem::path& path) {
  std::wstring text = path.wstring();
  if (text.size() < kShortPathLimit) return text;
  std::error_code error;
  std::wstring whole = std::filesystem::absolute(path, error).lexically_normal().wstring();
  // A path that already begins with two backslashes, or one that cannot be made absolute, is
  // passed on as written.
  if (error || whole.starts_with(LR"(\\)")) return text;
  std::replace(whole.begin(), whole.end(), L'/', L'\\');
  return LR"(\\?\)" + whole;
}

// The errno of the same cause as a Windows error.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return kHeldOpen;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY: return kReservedName;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_LOCK_FAILED: return EWOULDBLOCK;
    default: return EIO;
  }
}

int failed() {
  errno = errno_of(GetLastError());
  return -1;
}

bool device_name(std::wstring_view stem) {
  constexpr std::array<std::wstring_view, 4> kDevices = {L"CON", L"PRN", L"AUX", L"NUL"};
  constexpr std::array<std::wstring_view, 2> kNumbered = {L"COM", L"LPT"};
  std::wstring upper(stem);
  // Only ASCII characters are upcased, so the match against device names ignores case without
  // touching other characters.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return c < 128 ? towupper(c) : c; });
  if (std::find(kDevices.begin(), kDevices.end(), upper) != kDevices.end()) return true;
  if (upper.size() != 4) return false;
  const bool numbered = std::find(kNumbered.begin(), kNumbered.end(), upper.substr(0, 3)) != kNumbered.end();
  // A numbered device is COM or LPT followed by exactly one digit 1 to 9 or one of three further
  // code points; COM0 and COM10 are ordinary names.
  return numbered && ((upper[3] >= L'1' && upper[3] <= L'9') || upper[3] == 0xB9 || upper[3] == 0xB2 ||
                      upper[3] == 0xB3);
}

// A name Windows would take for a device or would change before using it:
// refused before any call, so that "CON.txt" never opens the console.
bool reserved(const std::filesystem::path& path) {
  const std::wstring name = path.filename().wstring();
  if (name.empty() || name == L"." || name == L"..") return false;
  if (name.back() == L'.' || name.back() == L' ') return true;
  if (name.find_first_of(LR"(<>:"|?*)") != std::wstring::npos) return true;
  // Only the part before the first dot is compared, so both CON.txt and con.tar.gz are taken for
  // the console device.
  return device_name(std::wstring_view(name).substr(0, name.find(L'.')));
}

// Runs call unless the name is one Windows refuses.
template <typename Call>
auto unless_reserved(const std::filesystem::path& path, Call call) -> decltype(call()) {
  if (reserved(path)) {
    errno = kReservedName;
    return -1;
  }
  return call();
}

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// The handle as a C runtime descriptor, which owns it from then on.
int descriptor_of(HANDLE handle, int flags) {
  if (handle == INVALID_HANDLE_VALUE) return failed();
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    // No descriptor took the handle, so it is closed here, and errno reports an exhausted
    // descriptor table.
    CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

// Other programs may still read, write, rename or delete these files while we hold them, as they
// could on POSIX.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE open_handle(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return CreateFileW(wide(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
}

BY_HANDLE_FILE_INFORMATION information(HANDLE handle, bool& known) {
  BY_HANDLE_FILE_INFORMATION info{};
  known = GetFileInformationByHandle(handle, &info) != 0;
  return info;
}

}  // namespace

int open_to_read(const std::filesystem::path& path) {
  return unless_reserved(path, [&] {
    // A directory opens only with backup semantics: without them Windows
    // says "access denied", where the reason is that it is no file.
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      errno = kNotRegularFile;
      return -1;
    }
    return descriptor_of(open_handle(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL), _O_RDONLY);
  });
}

int open_directory(const std::filesystem::path& path) {
  return descriptor_of(open_handle(path, 0, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS), _O_RDONLY);
}

int open_lock_file(const std::filesystem::path& path, bool may_create) {
  return unless_reserved(path, [&] {
    const DWORD access = may_create ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    const HANDLE handle = open_handle(path, access, kShareAll, may_create ? OPEN_ALWAYS : OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE) return failed();
    bool known = false;
    if ((information(handle, known).dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      CloseHandle(handle);  // a link, which the lock never follows
      errno = ELOOP;
      return -1;
    }
    return descriptor_of(handle, may_create ? _O_RDWR : _O_RDONLY);
  });
}

int make_temporary(std::filesystem::path& pattern) {
  constexpr std::wstring_view kLetters = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr size_t kUnique = 6;
  constexpr int kTries = 100;
  std::wstring name = pattern.native();
  // The last six characters are the ones replaced, so a shorter pattern has no room for them.
  if (name.size() < kUnique) {
    errno = EINVAL;
    return -1;
  }
  std::random_device seed;
  std::mt19937 next(seed());
  std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Each try fills the last six places from 62 letters and digits and stores the name in
    // pattern, so the caller sees the name last tried even on failure.
    for (size_t at = name.size() - kUnique; at < name.size(); ++at) name[at] = kLetters[letter(next)];
    pattern = name;
    const std::filesystem::path& path = pattern;
    // A random name that forms a reserved name ends the search at once, and errno below then
    // reports kReservedName.
    if (reserved(path)) break;
    const HANDLE handle = open_handle(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
    if (handle != INVALID_HANDLE_VALUE) return descriptor_of(handle, _O_RDWR);
    if (GetLastError() != ERROR_FILE_EXISTS) return failed();
  }
  errno = reserved(pattern) ? kReservedName : EEXIST;
  return -1;
}

ssize_t read(int fd, char* buffer, size_t size) {
  DWORD got = 0;
  // One call moves at most 1 GiB so the count fits a DWORD; a caller gets a short count and must
  // loop for the rest.
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(size, 1U << 30));
  if (ReadFile(handle_of(fd), buffer, asked, &got, nullptr) == 0) return failed();
  return static_cast<ssize_t>(got);
}

ssize_t write(int fd, std::string_view bytes) {
  DWORD put = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1U << 30));
  if (WriteFile(handle_of(fd), bytes.data(), asked, &put, nullptr) == 0) return failed();
  return static_cast<ssize_t>(put);
}

ssize_t write_at(int fd, std::string_view bytes, uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  // The 64-bit offset is split across two DWORDs: offset 0x100000010 gives OffsetHigh 1 and Offset
  // 0x10.
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD put = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1U << 30));
  if (WriteFile(handle_of(fd), bytes.data(), asked, &put, &at) == 0) return failed();
  return static_cast<ssize_t>(put);
}

int sync(int fd) { return FlushFileBuffers(handle_of(fd)) != 0 ? 0 : failed(); }

int sync_directory(int /*fd*/) { return 0; }

int close(int fd) { return _close(fd); }

int replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  return unless_reserved(to, [&] {
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has been flushed to disk.
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
               ? 0
               : failed();
  });
}

int remove(const std::filesystem::path& path) {
  return unless_reserved(path, [&] { return DeleteFileW(wide(path).c_str()) != 0 ? 0 : failed(); });
}

int make_ordinary(int /*fd*/) { return 0; }

int regular_file_size(int fd, std::uintmax_t& size) {
  const HANDLE handle = handle_of(fd);
  // Pipes and consoles have no meaningful size, so only disk handles pass; a directory handle is
  // then refused by its attribute.
  if (GetFileType(handle) != FILE_TYPE_DISK) return kNotRegularFile;
  bool known = false;
  const BY_HANDLE_FILE_INFORMATION info = information(handle, known);
  if (!known) return errno_of(GetLastError());
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kNotRegularFile;
  // The high and low halves are joined: high 1 and low 5 give 4294967301 bytes.
  size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return 0;
}

bool missing(const std::filesystem::path& path) {
  if (GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  // Only not-found errors count as missing; access denied or a sharing violation answers false.
  return errno_of(GetLastError()) == ENOENT;
}

Kind kind_of(const std::filesystem::path& path, int& error) {
  error = 0;
  if (reserved(path)) return Kind::kRegular;  // a device, which no replacement may reach
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = errno_of(GetLastError());
    return Kind::kMissing;
  }
  // The reparse bit is tested before the directory bit, so a directory junction reports kLink, as
  // lstat does for a symbolic link.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return Kind::kLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Kind::kDirectory;
  return Kind::kRegular;
}

bool same_file(int fd, const std::filesystem::path& path) {
  // Backup semantics let the name open even when it is a directory, and access 0 asks for no
  // rights on it.
  const HANDLE named = open_handle(path, 0, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (named == INVALID_HANDLE_VALUE) return false;
  bool held_known = false;
  bool named_known = false;
  const BY_HANDLE_FILE_INFORMATION held = information(handle_of(fd), held_known);
  const BY_HANDLE_FILE_INFORMATION now = information(named, named_known);
  CloseHandle(named);
  return held_known && named_known && held.dwVolumeSerialNumber == now.dwVolumeSerialNumber &&
         held.nFileIndexHigh == now.nFileIndexHigh && held.nFileIndexLow == now.nFileIndexLow;
}

std::optional<uint32_t> other_users_file(const std::filesystem::path& /*path*/) { return std::nullopt; }

int lock_now(int fd) {
  OVERLAPPED whole{};
  // With a zeroed OVERLAPPED the lock covers the single byte at offset 0;
  // LOCKFILE_FAIL_IMMEDIATELY keeps it from waiting.
  if (LockFileEx(handle_of(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole) != 0) return 0;
  const DWORD error = GetLastError();
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : errno_of(error);
}

int may_replace(const std::filesystem::path& path) {
  if (reserved(path)) return kReservedName;
  // Asked with no sharing: any other program's handle on the file refuses
  // it, as it would refuse the rename half-way through a set.
  const HANDLE handle = open_handle(path, DELETE, 0, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return 0;
  }
  const int error = errno_of(GetLastError());
  // A file that does not exist has no handle to refuse the rename, so not-found answers 0.
  return error == ENOENT ? 0 : error;
}

std::filesystem::path running_program() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) throw std::system_error(errno_of(GetLastError()), std::generic_category(), "cannot find this program");
    // GetModuleFileNameW fills the whole buffer when the name is cut short, so a length equal to
    // the size doubles the buffer: 260, then 520, then 1040.
    if (length < name.size()) return std::filesystem::path(name.substr(0, length));
    name.resize(name.size() * 2);
  }
}

pid_t process_id() { return static_cast<pid_t>(GetCurrentProcessId()); }

bool process_gone(pid_t pid) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // A pid that names no process gives ERROR_INVALID_PARAMETER. Any other failure, such as access
  // denied, leaves the process possibly running and answers false.
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

}  // namespace scenario::system_files
