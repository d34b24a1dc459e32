/*
 * Windows implementation of SourceWatch: a change notification handle on the directory is
 * signalled on any change there, and saved() re-arms it and then compares each watched file's last
 * write time and size with the last ones seen. seen_ is filled in the order of names_ at
 * construction and updated on every call, so each change counts once. A missing directory and
 * removed files are added to notices_.
 */
#include <windows.h>

#include <system_error>
#include <utility>

#include "io/source_watch.h"

// Windows says that something in the directory changed, not what: a save is
// a watched file whose time of last write or size differs from the last seen.
namespace scenario {
namespace {

constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE;

HANDLE handle_of(std::intptr_t waitable) { return reinterpret_cast<HANDLE>(waitable); }

std::pair<std::filesystem::file_time_type, std::uintmax_t> stamp(const std::filesystem::path& file) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  // When the size cannot be read, the stamp is a zero time and size, so a removed file differs
  // from any earlier stamp.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return {error ? std::filesystem::file_time_type{} : written, error ? 0 : size};
}

}  // namespace

SourceWatch::SourceWatch(const std::filesystem::path& dir, std::vector<std::string> names)
    : dir_(dir), names_(std::move(names)) {
  const HANDLE change = FindFirstChangeNotificationW(dir.wstring().c_str(), FALSE, kChanges);
  if (change == INVALID_HANDLE_VALUE) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "cannot watch " + dir.string());
  }
  waitable_ = reinterpret_cast<std::intptr_t>(change);
  for (const std::string& name : names_) seen_.push_back(stamp(dir_ / name));
}

SourceWatch::~SourceWatch() { FindCloseChangeNotification(handle_of(waitable_)); }

bool SourceWatch::saved() {
  FindNextChangeNotification(handle_of(waitable_));
  std::error_code ignored;
  const bool there = std::filesystem::is_directory(dir_, ignored);
  // Added only while no notice is waiting, so calls between two notices() do not repeat it.
  if (!there && notices_.empty()) notices_.push_back(dir_.string() + " is gone; waiting for it to be made again");
  bool concerned = false;
  for (size_t at = 0; at < names_.size(); ++at) {
    const auto now = stamp(dir_ / names_[at]);
    if (now != seen_[at]) concerned = true;
    // A changed stamp with size zero and nothing at the path is a removal; an empty file still
    // there is only a save.
    if (now != seen_[at] && now.second == 0 && !std::filesystem::exists(dir_ / names_[at], ignored)) {
      notices_.push_back(names_[at] + " was removed");
    }
    seen_[at] = now;
  }
  return concerned;
}

std::vector<std::string> SourceWatch::notices() { return std::exchange(notices_, {}); }

}  // namespace scenario
