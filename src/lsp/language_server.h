#pragma once

#include <functional>
#include <string_view>

namespace scenario::lsp {

// `scenario lsp`: serves the language server protocol on in_fd and out_fd
// until the client says exit or the input ends. Returns the exit status: 0
// after a shutdown request, 1 without one.
int serve_language(int in_fd, int out_fd);

// Where the server's frames go, each whole.
using FrameOutput = std::function<void(std::string_view frame)>;

// One session over bytes in memory, served as serve_language serves a
// stream: each frame of input taken in turn, the checks that a pause of the
// editor lets run done after each message, every frame sent to output.
int serve_session(std::string_view input, const FrameOutput& output);

}  // namespace scenario::lsp
