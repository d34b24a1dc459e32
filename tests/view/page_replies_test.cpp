// The page server's replies to a request's head, without a socket.

#include "view/page_replies.h"

#include <gtest/gtest.h>

#include <string>

namespace scenario::view {
namespace {

constexpr uint16_t kPort = 8123;

std::string status_of(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

// Only the server's own loopback address and port are answered: a page of
// another site whose name was rebound to 127.0.0.1 sends its own name.
TEST(PageReplies, OnlyRequestsForTheServersOwnHostAreAnswered) {
  const struct {
    const char* head;
    const char* status;
  } cases[] = {
      {"GET /version HTTP/1.1\r\nHost: 127.0.0.1:8123\r\n\r\n", "HTTP/1.1 200 OK"},
      {"GET / HTTP/1.1\r\nhost:LocalHost:8123\r\nAccept: */*\r\n\r\n", "HTTP/1.1 200 OK"},
      {"GET /nothing HTTP/1.1\r\nHost: localhost:8123\r\n\r\n", "HTTP/1.1 404 Not Found"},
      {"GET /version HTTP/1.1\r\nHost: rebound.example:8123\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"GET /version HTTP/1.1\r\nHost: 127.0.0.1:8124\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"GET /version HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"GET /version HTTP/1.1\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"GET /version HTTP/1.1\r\nHost: 127.0.0.1:8123\r\nHost: rebound.example:8123\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"GET /version HTTP/1.1\r\nX-Host: 127.0.0.1:8123\r\n\r\n", "HTTP/1.1 403 Forbidden"},
  };
  for (const auto& c : cases) EXPECT_EQ(status_of(reply_to(c.head, "<html>", 1, kPort)), c.status) << c.head;
}

}  // namespace
}  // namespace scenario::view
