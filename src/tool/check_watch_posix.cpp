#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "tool/commands.h"
#include "tool/save_waits.h"

namespace scenario::tool {
namespace {

// Editors write a file in several steps; the check waits for them to settle.
constexpr int kSettleMilliseconds = 100;

}  // namespace

Interrupts::Interrupts() {
  // The signals are taken as events, so that Ctrl-C ends the watch between checks.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  sigprocmask(SIG_BLOCK, &ending, nullptr);
  waitable_ = ::signalfd(-1, &ending, SFD_CLOEXEC);
}

Interrupts::~Interrupts() {
  if (waitable_ >= 0) ::close(static_cast<int>(waitable_));
}

int wait_for_saves(SourceWatch& watch, const Interrupts& interrupts, const std::function<void()>& on_save) {
  for (bool pending = false;;) {
    std::array<pollfd, 2> ready = {pollfd{static_cast<int>(interrupts.waitable()), POLLIN, 0},
                                   pollfd{static_cast<int>(watch.waitable()), POLLIN, 0}};
    const int polled = ::poll(ready.data(), ready.size(), pending ? kSettleMilliseconds : -1);
    if (polled < 0 && errno != EINTR) return kScenarioError;
    if (ready[0].revents & POLLIN) return kSuccess;
    if (polled == 0 && pending) {
      pending = false;
      on_save();
    } else if (ready[1].revents & POLLIN) {
      const std::optional<bool> seen = saves_seen(watch);
      if (!seen) return kScenarioError;
      pending = *seen || pending;
    }
  }
}

}  // namespace scenario::tool
