#include <io.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "lsp/editor_stream.h"

namespace scenario::lsp {
namespace {

constexpr unsigned kChunk = 64 * 1024;

}  // namespace

// What the reading thread hands over. The thread keeps the state alive while
// it blocks in a read, which may outlast the stream object: the process
// ends it then.
struct InputStream::State {
  std::mutex mutex;
  std::condition_variable arrived;
  std::string bytes;
  bool ended = false;
};

InputStream::InputStream(int fd) : state_(std::make_shared<State>()) {
  std::thread([fd, state = state_] {
    char chunk[kChunk];
    for (;;) {
      const int got = _read(fd, chunk, kChunk);
      const std::lock_guard lock(state->mutex);
      if (got <= 0) state->ended = true;
      if (got > 0) state->bytes.append(chunk, static_cast<size_t>(got));
      state->arrived.notify_one();
      if (got <= 0) return;
    }
  }).detach();
}

InputStream::~InputStream() = default;

InputStream::Read InputStream::within(std::chrono::milliseconds wait, std::string& bytes) {
  std::unique_lock lock(state_->mutex);
  state_->arrived.wait_for(lock, wait, [this] { return !state_->bytes.empty() || state_->ended; });
  if (!state_->bytes.empty()) {
    bytes += state_->bytes;
    state_->bytes.clear();
    return Read::kBytes;
  }
  return state_->ended ? Read::kEnd : Read::kQuiet;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const int written = _write(fd, bytes.data(), static_cast<unsigned>(std::min<size_t>(bytes.size(), kChunk)));
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Windows raises no signal for a closed pipe: the write fails, which ends
// the server as an end of input does.
void survive_a_closed_client() {}

}  // namespace scenario::lsp
