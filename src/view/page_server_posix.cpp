/*
 * POSIX side of PageServer. The constructor binds a loopback TCP socket and listens; that same
 * socket is what callers wait on. answer accepts one waiting connection and hands its reading and
 * reply to a client thread, which holds the shared page, so a newer page made meanwhile does not
 * touch a reply under way. With no thread free, the busy reply is sent from the calling thread.
 */
#include "view/page_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/time.h>

#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>

#include "view/page_replies.h"

namespace scenario::view {
namespace {

[[noreturn]] void fail(std::string_view what) {
  throw std::system_error(errno, std::generic_category(), std::string(what));
}

// The request's head, up to its empty line, or what came of it by the
// deadline.
std::string read_request(int client) {
  const auto deadline = std::chrono::steady_clock::now() + kRequestWait;
  std::string request;
  char buffer[1024];
  // Reading stops at the empty line, at kLongestRequest (a last 1024-byte read may pass it), at
  // the deadline, or when recv gives an end or error. A partial head is still returned, and
  // reply_to answers it: lacking its Host line, it gets 403.
  while (request.size() < kLongestRequest && !request_complete(request)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wait{client, POLLIN, 0};
    if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  return request;
}

// A client that takes no part of the reply for kSendWait is given up.
void limit_send_wait(int client) {
  timeval wait{};
  // Only whole seconds are set: 10000 ms becomes 10 s.
  wait.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(kSendWait).count();
  setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
}

void send_all(int client, const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE.
    const ssize_t put = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (put <= 0) return;  // the browser went away; it will ask again
    sent += static_cast<size_t>(put);
  }
}

}  // namespace

PageServer::PageServer(uint16_t port) : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), waitable_(socket_) {
  if (socket_ < 0) fail("cannot open a socket");
  const int fd = static_cast<int>(socket_);
  const int yes = 1;
  // Lets the port be bound again while connections of an earlier run linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t size = sizeof address;
  // getsockname reads back the bound port, which is how port 0 becomes the one the system chose.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, kBacklog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    // close may change errno, so it is kept for fail to report.
    const int error = errno;
    close(fd);
    errno = error;
    fail("cannot listen on 127.0.0.1 port " + std::to_string(port));
  }
  port_ = ntohs(address.sin_port);
}

PageServer::~PageServer() { close(static_cast<int>(socket_)); }

void PageServer::answer(std::shared_ptr<const std::string> page, uint64_t version) {
  const int client = accept4(static_cast<int>(socket_), nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  limit_send_wait(client);
  // Copied so that the thread's lambda needs nothing of this object.
  const uint16_t port = port_;
  const bool served = clients_.start([client, page = std::move(page), version, port] {
    send_all(client, reply_to(read_request(client), *page, version, port));
    close(client);
  });
  // The busy reply is sent on this thread; the send wait set above bounds how long a slow client
  // can hold it.
  if (!served) {
    send_all(client, busy_reply());
    close(client);
  }
}

}  // namespace scenario::view
