/*
 * Windows side of PageServer. The constructor starts Winsock, binds a loopback TCP socket and ties
 * FD_ACCEPT to an event, and that event is what callers wait on. answer resets the event, accepts
 * one connection, makes it an ordinary blocking socket again and hands its reading and reply to a
 * client thread that holds the shared page. With no thread free, the busy reply is sent from the
 * calling thread.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <string_view>
#include <system_error>

#include "view/page_replies.h"
#include "view/page_server.h"

namespace scenario::view {
namespace {

[[noreturn]] void fail(std::string_view what) {
  throw std::system_error(WSAGetLastError(), std::system_category(), std::string(what));
}

// Winsock is started once, for the life of the program.
void start_winsock() {
  // The static's initializer runs once, even with threads; its result is kept, so after a failed
  // start every later construction throws too.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) fail("cannot start Windows sockets");
}

SOCKET socket_of(std::intptr_t socket) { return static_cast<SOCKET>(socket); }

// The request's head, up to its empty line, or what came of it by the
// deadline.
std::string read_request(SOCKET client) {
  const auto deadline = std::chrono::steady_clock::now() + kRequestWait;
  std::string request;
  char buffer[1024];
  while (request.size() < kLongestRequest && !request_complete(request)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    WSAPOLLFD wait{client, POLLRDNORM, 0};
    // POLLRDNORM is the readable flag WSAPoll takes; reading stops on the same conditions as the
    // POSIX reader.
    if (left.count() <= 0 || WSAPoll(&wait, 1, static_cast<INT>(left.count())) <= 0) break;
    const int got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  return request;
}

// A client that takes no part of the reply for kSendWait is given up.
void limit_send_wait(SOCKET client) {
  // On Windows SO_SNDTIMEO takes a DWORD of milliseconds, so 10000 goes as it is.
  const DWORD wait = static_cast<DWORD>(kSendWait.count());
  setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
}

void send_all(SOCKET client, const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const int put = send(client, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
    if (put <= 0) return;  // the browser went away; it will ask again
    sent += static_cast<size_t>(put);
  }
}

}  // namespace

PageServer::PageServer(uint16_t port) {
  start_winsock();
  // WSA_FLAG_NO_HANDLE_INHERIT keeps child processes from inheriting the socket.
  const SOCKET listening = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (listening == INVALID_SOCKET) fail("cannot open a socket");
  socket_ = static_cast<std::intptr_t>(listening);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  int size = sizeof address;
  // Made before the check so that one branch handles every failure; a constructor that throws runs
  // no destructor, so that branch frees the socket and event itself.
  const WSAEVENT ready = WSACreateEvent();
  if (bind(listening, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listening, kBacklog) != 0 ||
      getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ready == WSA_INVALID_EVENT ||
      WSAEventSelect(listening, ready, FD_ACCEPT) != 0) {
    // Read first, as closesocket can overwrite the last error.
    const int error = WSAGetLastError();
    closesocket(listening);
    if (ready != WSA_INVALID_EVENT) WSACloseEvent(ready);
    throw std::system_error(error, std::system_category(), "cannot listen on 127.0.0.1 port " + std::to_string(port));
  }
  // Set only once everything has succeeded.
  waitable_ = reinterpret_cast<std::intptr_t>(ready);
  port_ = ntohs(address.sin_port);
}

PageServer::~PageServer() {
  closesocket(socket_of(socket_));
  WSACloseEvent(reinterpret_cast<WSAEVENT>(waitable_));
}

void PageServer::answer(std::shared_ptr<const std::string> page, uint64_t version) {
  // Reset before accept: accept turns FD_ACCEPT recording back on, so a connection still waiting
  // signals the event again for the next wait.
  WSAResetEvent(reinterpret_cast<WSAEVENT>(waitable_));
  const SOCKET client = accept(socket_of(socket_), nullptr, nullptr);
  if (client == INVALID_SOCKET) return;
  // An accepted socket inherits the listening one's event selection: it is
  // made blocking again for its own reads.
  WSAEventSelect(client, nullptr, 0);
  // FIONBIO with 0 clears the non-blocking mode that WSAEventSelect sets; Winsock refuses it while
  // a selection is active, hence the call above first.
  u_long blocking = 0;
  ioctlsocket(client, FIONBIO, &blocking);
  limit_send_wait(client);
  const uint16_t port = port_;
  const bool served = clients_.start([client, page = std::move(page), version, port] {
    send_all(client, reply_to(read_request(client), *page, version, port));
    closesocket(client);
  });
  // The busy reply is sent on this thread, bounded by the send wait.
  if (!served) {
    send_all(client, busy_reply());
    closesocket(client);
  }
}

}  // namespace scenario::view
