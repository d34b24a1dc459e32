/*
 * Splits the protocol's byte stream into frames and frames the bodies sent. FrameParser keeps the
 * bytes received in buffer_, with at_ where those not yet taken begin. next reads header lines up
 * to a blank line through take_line and end_of_header, then waits for body_ bytes. A bad header or
 * an oversized body comes out as a kBadFrame carrying the trouble, while the parser keeps its
 * place in the stream. FrameReader feeds the parser from an InputStream under a deadline and
 * reports kQuiet or kEnd.
 */
#include "lsp/message_framing.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "model/windows1252.h"

namespace scenario::lsp {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kLengthName = "content-length:";

// Header names are matched without case: "Content-Length:" and "content-length: 12" both qualify.
bool is_length_line(std::string_view line) {
  return line.size() >= kLengthName.size() && ascii_lower(line.substr(0, kLengthName.size())) == kLengthName;
}

// The number of a Content-Length line; nothing when it is no number of bytes.
std::optional<size_t> length_of(std::string_view line) {
  // Spaces after the colon are skipped, nothing after the digits is allowed: "Content-Length: 42"
  // gives 42, while "Content-Length: 42 ", "Content-Length:" and a number too large for size_t
  // give nothing.
  std::string_view value = line.substr(kLengthName.size());
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  size_t bytes = 0;
  const auto [past, error] = std::from_chars(value.data(), value.data() + value.size(), bytes);
  if (value.empty() || error != std::errc() || past != value.data() + value.size()) return std::nullopt;
  return bytes;
}

Frame bad(std::string trouble) { return {Frame::Kind::kBadFrame, std::move(trouble)}; }

}  // namespace

void FrameParser::add(std::string_view bytes) {
  // Bytes already taken are dropped first, so the buffer holds only what is still to read.
  buffer_.erase(0, at_);
  at_ = 0;
  // Bytes of a skipped body are dropped before buffering: with skip_ 100, an add of 30 bytes keeps
  // none and leaves skip_ at 70.
  const size_t dropped = std::min(skip_, bytes.size());
  skip_ -= dropped;
  buffer_ += bytes.substr(dropped);
}

Frame FrameParser::next() {
  for (;;) {
    const size_t dropped = std::min(skip_, buffer_.size() - at_);
    skip_ -= dropped;
    at_ += dropped;
    // While a refused body is still arriving, nothing can be read.
    if (skip_ > 0) return {};
    if (body_) {
      if (buffer_.size() - at_ < *body_) return {};
      Frame frame{Frame::Kind::kMessage, buffer_.substr(at_, *body_)};
      at_ += *body_;
      body_.reset();
      return frame;
    }
    const size_t end = buffer_.find(kLineEnd, at_);
    if (dropping_line_) {
      // The rest of a line too long; the last byte kept may be the CR of its end.
      if (end != std::string::npos) {
        at_ = end + kLineEnd.size();
        dropping_line_ = false;
        continue;
      }
      // Only the last byte is kept, so the buffer stays small, and a CR whose LF arrives in the
      // next add still ends the line.
      if (buffer_.size() > at_ + 1) at_ = buffer_.size() - 1;
      return {};
    }
    // A line too long, even unfinished, is reported once and the rest of it dropped.
    if ((end == std::string::npos ? buffer_.size() : end) - at_ > kLargestHeader) {
      dropping_line_ = true;
      header_ = {};
      return bad("a header line is longer than the " + std::to_string(kLargestHeader) + " bytes a header may have");
    }
    if (end == std::string::npos) return {};
    const std::string_view line(buffer_.data() + at_, end - at_);
    // A second Content-Length line means the header before it lacked its blank line; at_ is not
    // moved past it, so the line begins the next header.
    if (is_length_line(line) && header_.has_length_line) {
      // A header without its blank line ends where the next one begins.
      header_ = {};
      return bad("a header has no blank line after it");
    }
    at_ = end + kLineEnd.size();
    // take_line gives a frame only for a refused header; after a good one, body_ is set and the
    // loop goes on to the body.
    if (std::optional<Frame> frame = take_line(line)) return std::move(*frame);
  }
}

std::optional<Frame> FrameParser::take_line(std::string_view line) {
  if (line.empty()) return end_of_header();
  header_.begun = true;
  header_.bytes += line.size() + kLineEnd.size();
  // Only the first trouble is kept, so a refusal names what went wrong first.
  if (header_.bytes > kLargestHeader && header_.trouble.empty()) {
    header_.trouble = "the header is longer than the " + std::to_string(kLargestHeader) + " bytes a header may have";
  }
  if (!is_length_line(line)) return std::nullopt;
  header_.has_length_line = true;
  header_.length = length_of(line);
  if (!header_.length && header_.trouble.empty()) header_.trouble = "the header's Content-Length is not a number of bytes";
  return std::nullopt;
}

std::optional<Frame> FrameParser::end_of_header() {
  const Header header = std::exchange(header_, {});
  // A blank line with no header lines before it is passed over.
  if (!header.begun) return std::nullopt;  // a blank line between messages
  if (!header.trouble.empty()) return bad(header.trouble);
  if (!header.length) return bad("the header has no Content-Length");
  if (*header.length > kLargestBody) {
    skip_ = *header.length;
    return bad("a message of " + std::to_string(*header.length) + " bytes is larger than the " +
               std::to_string(kLargestBody) + " the server takes: it was skipped");
  }
  body_ = *header.length;
  return std::nullopt;
}

// Frames already buffered come first; the end is reported only when none is left, and a partial
// frame at the end is dropped. Several reads together wait no longer than quiet_for.
Frame FrameReader::next(std::chrono::milliseconds quiet_for) {
  const auto deadline = std::chrono::steady_clock::now() + quiet_for;
  for (;;) {
    Frame frame = parser_.next();
    if (frame.kind != Frame::Kind::kQuiet) return frame;
    if (ended_) return {Frame::Kind::kEnd, {}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    std::string bytes;
    const InputStream::Read got = input_.within(left, bytes);
    if (got == InputStream::Read::kQuiet) return {};
    // Bytes that came with the end are still parsed.
    if (got == InputStream::Read::kEnd) ended_ = true;
    parser_.add(bytes);
  }
}

// The length counts bytes: the body "{}" gives "Content-Length: 2\r\n\r\n{}".
std::string framed(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

}  // namespace scenario::lsp
