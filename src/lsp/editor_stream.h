#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace scenario::lsp {

// The bytes an editor sends on a stream, waited for with a deadline: poll on
// POSIX; on Windows, where a pipe cannot be waited on so, a thread of its own
// reads the stream and hands its bytes over.
class InputStream {
 public:
  explicit InputStream(int fd);
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  enum class Read { kBytes, kQuiet, kEnd };
  // Appends to bytes what came within wait: kQuiet when nothing did, kEnd
  // once the stream has ended.
  Read within(std::chrono::milliseconds wait, std::string& bytes);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Writes all of bytes to fd; false when the stream is gone.
bool write_all(int fd, std::string_view bytes);

// A client that goes away is an end of input, not a signal that kills.
void survive_a_closed_client();

}  // namespace scenario::lsp
