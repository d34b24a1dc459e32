/*
 * Builds the page server's whole replies from a request's head. reply_to first requires exactly
 * one Host header naming the loopback address at this server's port, then chooses the page, the
 * version or a 404 by the path of a GET; any other method gives an empty path and so a 404. Every
 * reply states its length, forbids caching and closes the connection, so a client gets one reply
 * per connection.
 */
#include "view/page_replies.h"

#include "model/windows1252.h"

namespace scenario::view {
namespace {

// "GET /version HTTP/1.1" gives "/version", without a query.
std::string path_of(const std::string& request) {
  if (!request.starts_with("GET ")) return {};
  const size_t start = 4;
  // The path ends at the first space, query mark or line end; with none of them it runs to the end
  // of the text. For example, "GET /version?x=1 HTTP/1.1" gives "/version".
  const size_t end = request.find_first_of(" ?\r\n", start);
  return request.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string reply(std::string_view status, std::string_view type, const std::string& body) {
  return "HTTP/1.1 " + std::string(status) + "\r\nContent-Type: " + std::string(type) +
         "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
}

std::string trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(" \t") + 1 - start));
}

// The value of the request's one Host header, lower case; empty when it has
// none or more than one.
std::string host_of(const std::string& request) {
  std::string host;
  int hosts = 0;
  // The request line is skipped; each pass takes the line after the last break found, and a last
  // line with no break after it runs to the end of the text.
  for (size_t end = request.find("\r\n"); end != std::string::npos && end + 2 < request.size();) {
    const size_t start = end + 2;
    end = request.find("\r\n", start);
    // Lowered first, so "Host:" and "HOST:" both count and the value compares in lower case.
    const std::string line = ascii_lower(std::string_view(request).substr(start, end - start));
    if (!line.starts_with("host:")) continue;
    ++hosts;
    host = trimmed(std::string_view(line).substr(5));
  }
  return hosts == 1 ? host : std::string();
}

bool own_host(const std::string& request, uint16_t port) {
  const std::string host = host_of(request);
  const std::string at_port = ":" + std::to_string(port);
  return host == "127.0.0.1" + at_port || host == "localhost" + at_port;
}

}  // namespace

bool request_complete(const std::string& request) { return request.find("\r\n\r\n") != std::string::npos; }

std::string reply_to(const std::string& request, const std::string& page, uint64_t version, uint16_t port) {
  if (!own_host(request, port)) return reply("403 Forbidden", "text/plain", "this server answers its own address only\n");
  const std::string path = path_of(request);
  if (path == "/" || path == "/index.html") return reply("200 OK", "text/html; charset=utf-8", page);
  if (path == "/version") return reply("200 OK", "text/plain", std::to_string(version));
  return reply("404 Not Found", "text/plain", "not found\n");
}

std::string busy_reply() {
  return reply("503 Service Unavailable", "text/plain", "too many clients at once; ask again\n");
}

}  // namespace scenario::view
