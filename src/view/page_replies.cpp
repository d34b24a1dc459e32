#include "view/page_replies.h"

namespace scenario::view {
namespace {

// "GET /version HTTP/1.1" gives "/version", without a query.
std::string path_of(const std::string& request) {
  if (!request.starts_with("GET ")) return {};
  const size_t start = 4;
  const size_t end = request.find_first_of(" ?\r\n", start);
  return request.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string reply(std::string_view status, std::string_view type, const std::string& body) {
  return "HTTP/1.1 " + std::string(status) + "\r\nContent-Type: " + std::string(type) +
         "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

bool request_complete(const std::string& request) { return request.find("\r\n\r\n") != std::string::npos; }

std::string reply_to(const std::string& request, const std::string& page, uint64_t version) {
  const std::string path = path_of(request);
  if (path == "/" || path == "/index.html") return reply("200 OK", "text/html; charset=utf-8", page);
  if (path == "/version") return reply("200 OK", "text/plain", std::to_string(version));
  return reply("404 Not Found", "text/plain", "not found\n");
}

}  // namespace scenario::view
