#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lsp/editor_stream.h"

// The framing of the language server protocol over a byte stream: a header
// of "Name: value" lines ended by CR LF, a blank line, then a body of
// exactly Content-Length bytes.

namespace scenario::lsp {

// A body larger than this is refused as a bad frame and skipped by its
// length: no editor sends one (a source is at most 8 MiB, its JSON a few
// times that).
inline constexpr size_t kLargestBody = 64 * 1024 * 1024;
// A header longer than this is refused: an editor's is a line or two, and a
// stream that never sends the blank line must not fill the memory.
inline constexpr size_t kLargestHeader = 8 * 1024;

struct Frame {
  enum class Kind { kMessage, kQuiet, kEnd, kBadFrame };
  Kind kind = Kind::kQuiet;
  std::string body;  // the message's body, or what was wrong with the frame
};

// Splits the bytes of a stream into frames as they come, holding no more
// than one body and one header. A bad header is dropped up to its blank
// line, or up to the next Content-Length line when it has none, so that the
// message after it is still read; a body too large is skipped by its
// length, so that the stream stays in step.
class FrameParser {
 public:
  void add(std::string_view bytes);
  // The next frame whole in what came; kQuiet while none is.
  Frame next();

 private:
  // What the header being read has said so far.
  struct Header {
    bool begun = false;
    bool has_length_line = false;
    std::optional<size_t> length;
    std::string trouble;
    size_t bytes = 0;
  };

  // Takes one line of a header; a frame when the line ends it.
  std::optional<Frame> take_line(std::string_view line);
  std::optional<Frame> end_of_header();

  std::string buffer_;
  size_t at_ = 0;                // where the bytes not yet taken start
  size_t skip_ = 0;              // bytes of a refused body still to drop
  bool dropping_line_ = false;   // the rest of a header line too long
  std::optional<size_t> body_;   // the length of the body being waited for
  Header header_;
};

// Reads frames from a file descriptor, never waiting past a deadline.
class FrameReader {
 public:
  explicit FrameReader(int fd) : input_(fd) {}

  // The next frame; kQuiet when none was whole within quiet_for, kEnd once
  // the stream has ended.
  Frame next(std::chrono::milliseconds quiet_for);

 private:
  InputStream input_;
  FrameParser parser_;
  bool ended_ = false;
};

// The frame of body: its header, then the body.
std::string framed(std::string_view body);

}  // namespace scenario::lsp
