#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

#include "support/scripted_file_system.h"

// Child processes for the tests that stop or hold a run at an operation:
// fork and pipes, on POSIX alone.
namespace scenario::testing {

// Work done in a child process, its standard error going to /dev/null.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int()>& work) : pid_(::fork()) {
    if (pid_ != 0) return;
    if (std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(126);
    ::_exit(work());
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) kill();
  }

  // Its exit status once it ends; nothing when a signal ended it.
  std::optional<int> wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) == -1 && errno == EINTR) {
    }
    pid_ = -1;
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }

  // Ends it as a crash or a power cut would.
  void kill() {
    ::kill(pid_, SIGKILL);
    wait();
  }

 private:
  pid_t pid_;
};

// Runs work in a child process and returns its exit status.
inline std::optional<int> in_child(const std::function<int()>& work) { return ChildProcess(work).wait(); }

// Holds a child process at the first operation a test picks, until the test
// lets it go on (or kills it): a run caught between two renames.
class Hold {
 public:
  Hold() {
    if (::pipe(reached_) != 0 || ::pipe(go_on_) != 0) throw std::runtime_error("no pipe for a hold");
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  ~Hold() {
    for (const int fd : {reached_[0], reached_[1], go_on_[0], go_on_[1]}) ::close(fd);
  }

  // The child's script: holds at the first call where picked says so.
  ScriptedFileSystem::Script at(std::function<bool(const FileCall&)> picked) {
    return [this, picked, held = false](const FileCall& call) mutable {
      if (held || !picked(call)) return 0;
      held = true;
      char byte = 'h';
      if (::write(reached_[1], &byte, 1) != 1 || ::read(go_on_[0], &byte, 1) != 1) ::_exit(125);
      return 0;
    };
  }

  // Whether the child reached the hold within the time allowed.
  bool reached(std::chrono::milliseconds allowed = std::chrono::seconds(30)) {
    pollfd ready{reached_[0], POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, static_cast<int>(allowed.count())) == 1 && ::read(reached_[0], &byte, 1) == 1;
  }

  void release() {
    const char byte = 'g';
    if (::write(go_on_[1], &byte, 1) != 1) throw std::runtime_error("the held child is gone");
  }

 private:
  int reached_[2] = {-1, -1};
  int go_on_[2] = {-1, -1};
};

}  // namespace scenario::testing
