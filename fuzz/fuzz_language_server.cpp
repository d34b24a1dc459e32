// Sessions of the language server in memory, under the sanitizers: whatever
// an editor (or anything else on the server's input) sends, the server
// answers or ignores it, and never crashes, touches memory outside its own,
// or sends a frame that is not JSON.
//
// Input: pieces separated by a 0x01 byte. A piece is a message's body and
// is framed with its Content-Length, unless it starts with 0x02: then the
// rest of it goes on the stream as it is, header bytes and all. The session
// is initialized before the first piece, so that the pieces reach every
// method.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/language_server.h"
#include "lsp/message_framing.h"

namespace {

constexpr char kSeparator = '\x01';
constexpr char kRawMark = '\x02';
constexpr std::string_view kInitialize = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})";

std::string session_of(std::string_view input) {
  std::string session = scenario::lsp::framed(kInitialize);
  for (;;) {
    const size_t end = input.find(kSeparator);
    const std::string_view piece = input.substr(0, end);
    if (piece.starts_with(kRawMark)) {
      session += piece.substr(1);
    } else {
      session += scenario::lsp::framed(piece);
    }
    if (end == std::string_view::npos) return session;
    input.remove_prefix(end + 1);
  }
}

// Every frame the server sends is one frame holding JSON.
void check_frame(std::string_view frame) {
  scenario::lsp::FrameParser parser;
  parser.add(frame);
  const scenario::lsp::Frame taken = parser.next();
  if (taken.kind != scenario::lsp::Frame::Kind::kMessage ||
      !nlohmann::json::accept(taken.body) || parser.next().kind != scenario::lsp::Frame::Kind::kQuiet) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  scenario::lsp::serve_session(session_of(input), check_frame);
  return 0;
}
