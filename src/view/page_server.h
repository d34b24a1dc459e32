#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "view/client_threads.h"
#include "view/page_replies.h"

namespace scenario::view {

// A web server on the loopback interface for one page, so that the page can
// ask whether the sources changed: a page opened as a file may not read
// anything, not even itself. GET / gives the page, GET /version the number
// of the sources' version it shows; anything else is not found. Each client
// is served on a thread of its own, its request read within one deadline.
class PageServer {
 public:
  // Port 0 takes a free one. Throws std::system_error when it cannot listen.
  explicit PageServer(uint16_t port);
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  uint16_t port() const { return port_; }
  // What a wait for the next connection takes: the listening socket itself
  // (POSIX, readable when one waits), or an event set when one waits
  // (Windows).
  std::intptr_t waitable() const { return waitable_; }

  // Takes one waiting connection, and reads its request and answers it on
  // a thread of its own.
  void answer(std::shared_ptr<const std::string> page, uint64_t version);

 private:
  std::intptr_t socket_ = -1;
  std::intptr_t waitable_ = -1;
  uint16_t port_ = 0;
  ClientThreads clients_{kMostClients};
};

}  // namespace scenario::view
