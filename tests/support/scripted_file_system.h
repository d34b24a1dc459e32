#pragma once

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "io/file_system.h"

namespace scenario::testing {

// One operation io/ asked of the file system: the how-manieth, which, on what.
struct FileCall {
  size_t number = 0;  // from 1
  FileOp op = FileOp::kOpen;
  std::filesystem::path path;
};

// A file system that does what its script says at each operation: 0 lets the
// operation run, an errno makes it fail with that errno. The script may also
// end the process there, as a crash would, or hold it there. Put in place for
// the object's life, and keeps every call for the test to look at.
class ScriptedFileSystem : public FileSystem {
 public:
  using Script = std::function<int(const FileCall&)>;
  explicit ScriptedFileSystem(Script script = [](const FileCall&) { return 0; })
      : script_(std::move(script)), scope_(*this) {}

  const std::vector<FileCall>& calls() const { return calls_; }

 protected:
  int before(FileOp op, const std::filesystem::path& path) override {
    calls_.push_back({calls_.size() + 1, op, path});
    return script_(calls_.back());
  }

 private:
  Script script_;
  std::vector<FileCall> calls_;
  ScopedFileSystem scope_;
};

// The exit status of a process that a script ended.
inline constexpr int kStoppedStatus = 77;

// Fails the n-th operation with error.
inline ScriptedFileSystem::Script fail_at(size_t n, int error) {
  return [n, error](const FileCall& call) { return call.number == n ? error : 0; };
}

// Ends the process just before the n-th operation, as a crash at that
// instant would: nothing of it runs, and no destructor either.
inline ScriptedFileSystem::Script stop_at(size_t n) {
  return [n](const FileCall& call) {
    if (call.number == n) std::_Exit(kStoppedStatus);
    return 0;
  };
}

// The words with which a message names a failed operation, and the errno's
// own words after them.
inline bool names_failure(const std::string& message, FileOp op, int error) {
  static const std::vector<std::pair<FileOp, std::vector<std::string>>> kWords = {
      {FileOp::kOpen, {"cannot create a file beside", "cannot read", "cannot open the directory", "cannot make the lock file"}},
      {FileOp::kRead, {"cannot read"}},
      {FileOp::kWrite, {"cannot write"}},
      {FileOp::kFsync, {"cannot flush to disk"}},
      {FileOp::kClose, {"cannot write"}},
      {FileOp::kRename, {"cannot replace"}},
      {FileOp::kUnlink, {"cannot remove", "cannot delete"}},
      {FileOp::kFchmod, {"cannot set the permissions"}},
  };
  if (message.find(std::strerror(error)) == std::string::npos) return false;
  for (const auto& [named, words] : kWords) {
    if (named != op) continue;
    for (const std::string& word : words) {
      if (message.find(word) != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace scenario::testing
