#include <windows.h>

#include <array>
#include <cerrno>

#include "tool/commands.h"
#include "tool/save_waits.h"

namespace scenario::tool {
namespace {

// Editors write a file in several steps; the check waits for them to settle.
constexpr DWORD kSettleMilliseconds = 100;

// The console's handler runs on a thread of its own: it only sets the event
// the watch waits on. One console, one handler, for the life of the watch.
HANDLE interrupted = nullptr;

BOOL WINAPI on_console_event(DWORD /*event*/) {
  SetEvent(interrupted);
  return TRUE;
}

HANDLE handle_of(std::intptr_t waitable) { return reinterpret_cast<HANDLE>(waitable); }

}  // namespace

Interrupts::Interrupts() {
  interrupted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (interrupted == nullptr || SetConsoleCtrlHandler(on_console_event, TRUE) == 0) {
    errno = EINVAL;
    return;
  }
  waitable_ = reinterpret_cast<std::intptr_t>(interrupted);
}

Interrupts::~Interrupts() {
  SetConsoleCtrlHandler(on_console_event, FALSE);
  if (interrupted != nullptr) CloseHandle(interrupted);
  interrupted = nullptr;
}

int wait_for_saves(SourceWatch& watch, const Interrupts& interrupts, const std::function<void()>& on_save) {
  const std::array<HANDLE, 2> waiting = {handle_of(interrupts.waitable()), handle_of(watch.waitable())};
  for (bool pending = false;;) {
    const DWORD ready = WaitForMultipleObjects(static_cast<DWORD>(waiting.size()), waiting.data(), FALSE,
                                               pending ? kSettleMilliseconds : INFINITE);
    if (ready == WAIT_FAILED) return kScenarioError;
    if (ready == WAIT_OBJECT_0) return kSuccess;
    if (ready == WAIT_TIMEOUT && pending) {
      pending = false;
      on_save();
    } else if (ready == WAIT_OBJECT_0 + 1) {
      const std::optional<bool> seen = saves_seen(watch);
      if (!seen) return kScenarioError;
      pending = *seen || pending;
    }
  }
}

}  // namespace scenario::tool
