#pragma once

// The tool's standard streams, as the system gives them.
namespace scenario::tool {

// Sets up the standard streams as the tool uses them: bytes as they are
// (Windows would turn every LF into CR LF, and break the language server's
// framing), and on a Windows console, UTF-8 text and its colours turned on
// where it takes them. Nothing to do on POSIX.
void prepare_standard_streams();

// Whether standard error is a terminal that shows colours.
bool terminal_takes_colour();

}  // namespace scenario::tool
