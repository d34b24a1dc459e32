#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "io/source_watch.h"

namespace scenario::tool {

// Ctrl-C (SIGINT and SIGTERM on POSIX, the console's Ctrl-C and Ctrl-Break
// and its closing on Windows) taken as an event from its making on, so that
// it ends a watch between two checks rather than in one.
class Interrupts {
 public:
  Interrupts();
  ~Interrupts();
  Interrupts(const Interrupts&) = delete;
  Interrupts& operator=(const Interrupts&) = delete;

  // -1, errno set, when they cannot be taken so.
  std::intptr_t waitable() const { return waitable_; }

 private:
  std::intptr_t waitable_ = -1;
};

// Calls on_save for each batch of events that names a watched file, once the
// directory has been quiet a moment, until interrupted: the tool's success
// status then, its scenario error status when the wait itself fails or
// nothing is left to watch.
int wait_for_saves(SourceWatch& watch, const Interrupts& interrupts, const std::function<void()>& on_save);

// Takes what the watch saw, its notices said on the terminal: whether a
// check is due; nothing, said, when nothing is left to watch.
std::optional<bool> saves_seen(SourceWatch& watch);

}  // namespace scenario::tool
