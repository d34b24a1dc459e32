/*
 * Feeds byte streams to FrameParser and reads back what next() yields until it is quiet. Each bad
 * frame should be reported once as kBadFrame and skipped, with the message after it still coming
 * through. The streams cover header mistakes, headers over kLargestHeader, and a body over
 * kLargestBody arriving across many reads.
 */
#include "lsp/message_framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenario::lsp {
namespace {

// What a parser makes of a stream: "message BODY" or "bad" for each frame.
std::vector<std::string> frames_of(const std::string& stream) {
  FrameParser parser;
  parser.add(stream);
  std::vector<std::string> frames;
  // kQuiet means no whole frame is buffered. The loop stops there, so a frame cut short adds no
  // entry.
  for (Frame frame = parser.next(); frame.kind != Frame::Kind::kQuiet; frame = parser.next()) {
    frames.push_back(frame.kind == Frame::Kind::kMessage ? "message " + frame.body : "bad");
  }
  return frames;
}

const std::string kNext = "Content-Length: 2\r\n\r\n{}";

TEST(FrameParser, BadFramesAreDroppedAndTheNextMessageIsRead) {
  std::string long_header;
  while (long_header.size() <= kLargestHeader) long_header += "X-Field: value\r\n";
  const struct {
    const char* what;
    std::string stream;
    std::vector<std::string> frames;
  } cases[] = {
      {"two messages", framed("[1]") + kNext, {"message [1]", "message {}"}},
      {"a header field beside the length", "Content-Type: x\r\nContent-Length: 2\r\n\r\n{}", {"message {}"}},
      {"a length that is no number", "Content-Length: many\r\n\r\n" + kNext, {"bad", "message {}"}},
      {"no length", "Content-Type: x\r\n\r\n" + kNext, {"bad", "message {}"}},
      {"a header without its blank line", "Content-Length: 7\r\n" + kNext, {"bad", "message {}"}},
      {"a number without its blank line", "Content-Length: x\r\n" + kNext, {"bad", "message {}"}},
      {"a header line over the cap", std::string(kLargestHeader + 1, 'x') + "\r\n" + kNext, {"bad", "message {}"}},
      {"a header of many lines over the cap", long_header + "\r\n" + kNext, {"bad", "message {}"}},
      {"blank lines between messages", "\r\n\r\n" + kNext, {"message {}"}},
  };
  for (const auto& c : cases) EXPECT_EQ(frames_of(c.stream), c.frames) << c.what;
}

// A stream that never ends its header holds no more than a header's bytes.
TEST(FrameParser, EndlessHeaderIsRefusedOnceAndDropped) {
  FrameParser parser;
  int bad = 0;
  // Sends 4096000 bytes of header with no line end, in 4096-byte chunks. The parser should refuse
  // once and drop the rest, so bad stays 1, and the CRLF that finally comes lets the next message
  // through.
  for (int chunk = 0; chunk < 1000; ++chunk) {
    parser.add(std::string(4096, 'x'));
    for (Frame frame = parser.next(); frame.kind != Frame::Kind::kQuiet; frame = parser.next()) ++bad;
  }
  parser.add("\r\n" + kNext);
  EXPECT_EQ(parser.next().kind, Frame::Kind::kMessage);
  EXPECT_EQ(bad, 1);
}

// A body too large arrives in pieces; the pieces are dropped as they come.
TEST(FrameParser, OversizedBodyIsSkippedAcrossReads) {
  FrameParser parser;
  // The length is refused as soon as the header is read, before any body byte arrives.
  parser.add("Content-Length: " + std::to_string(kLargestBody + 10) + "\r\n\r\n");
  EXPECT_EQ(parser.next().kind, Frame::Kind::kBadFrame);
  // The body comes in 1 MiB pieces, the last one the remainder. Each piece is swallowed with no
  // frame reported.
  for (size_t sent = 0; sent < kLargestBody + 10; sent += 1 << 20) {
    parser.add(std::string(std::min<size_t>(1 << 20, kLargestBody + 10 - sent), '['));
    EXPECT_EQ(parser.next().kind, Frame::Kind::kQuiet);
  }
  parser.add(kNext);
  const Frame frame = parser.next();
  EXPECT_EQ(frame.kind, Frame::Kind::kMessage);
  EXPECT_EQ(frame.body, "{}");
}

}  // namespace
}  // namespace scenario::lsp
