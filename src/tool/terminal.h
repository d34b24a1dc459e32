#pragma once

#include <string>
#include <vector>

// The tool's standard streams and command line, as the system gives them.
namespace scenario::tool {

// The words of the command line in UTF-8: as they are on POSIX; on Windows
// from its wide command line, where the narrow one holds its code page's
// bytes (and a name beyond it as a question mark).
std::vector<std::string> command_line_words(int argc, char** argv);

// Sets up the standard streams as the tool uses them: bytes as they are
// (Windows would turn every LF into CR LF, and break the language server's
// framing), and on a Windows console, UTF-8 text and its colours turned on
// where it takes them. Nothing to do on POSIX.
void prepare_standard_streams();

// Whether standard error is a terminal that shows colours.
bool terminal_takes_colour();

}  // namespace scenario::tool
