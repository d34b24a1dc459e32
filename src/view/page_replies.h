#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scenario::view {

// A request is a line and a few headers; a browser sends them at once.
inline constexpr size_t kLongestRequest = 16 * 1024;
inline constexpr int kRequestWaitMs = 2000;
inline constexpr int kBacklog = 16;

// Whether the request's head has come whole, up to its empty line.
bool request_complete(const std::string& request);

// The whole reply of the page server to a request's head: the page at / and
// /index.html, the version at /version, and "not found" for anything else.
std::string reply_to(const std::string& request, const std::string& page, uint64_t version);

}  // namespace scenario::view
