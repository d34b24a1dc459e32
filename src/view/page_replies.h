#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace scenario::view {

// A request is a line and a few headers; a browser sends them at once. The
// whole head must come within the wait, however it trickles in.
inline constexpr size_t kLongestRequest = 16 * 1024;
inline constexpr std::chrono::milliseconds kRequestWait{2000};
// A reply that a client does not take within this long is given up.
inline constexpr std::chrono::milliseconds kSendWait{10000};
inline constexpr int kBacklog = 16;
// Clients served at once, each on a thread of its own: a page's script asks
// for the version every second, and a few tabs may be open.
inline constexpr int kMostClients = 8;

// Whether the request's head has come whole, up to its empty line.
bool request_complete(const std::string& request);

// The whole reply of the page server on port to a request's head: the page
// at / and /index.html, the version at /version, and "not found" for
// anything else. A request whose Host is not this server's own loopback
// address and port (127.0.0.1:PORT or localhost:PORT) is forbidden: a page
// of another site whose name was rebound to the loopback address sends its
// own name, and may read nothing here.
std::string reply_to(const std::string& request, const std::string& page, uint64_t version, uint16_t port);

// The reply to a client beyond the ones served at once.
std::string busy_reply();

}  // namespace scenario::view
