/*
 * The POSIX side of the editor stream: within waits with poll until bytes arrive or the deadline
 * passes, and write_all loops over partial writes.
 */
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "lsp/editor_stream.h"

namespace scenario::lsp {
namespace {

constexpr size_t kChunk = 64 * 1024;

}  // namespace

struct InputStream::State {
  int fd;
};

InputStream::InputStream(int fd) : state_(std::make_shared<State>(State{fd})) {}

InputStream::~InputStream() = default;

InputStream::Read InputStream::within(std::chrono::milliseconds wait, std::string& bytes) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // The deadline is fixed once, so a wait resumed after EINTR gets only the time left.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Read::kQuiet;
    pollfd ready{state_->fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) return Read::kQuiet;
    char chunk[kChunk];
    // Each call does one read of up to 64 KiB. A read of 0 (end of file) or any error other than
    // EINTR ends the stream.
    const ssize_t got = ::read(state_->fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return Read::kEnd;
    bytes.append(chunk, static_cast<size_t>(got));
    return Read::kBytes;
  }
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// With SIGPIPE ignored, a write to a closed pipe fails with EPIPE, so write_all returns false and
// the process is not killed.
void survive_a_closed_client() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace scenario::lsp
