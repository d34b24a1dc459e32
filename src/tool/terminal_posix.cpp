/*
 * POSIX side of the terminal functions: arguments already arrive as bytes that are used as they
 * are, and the streams need no setup.
 */
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "tool/terminal.h"

namespace scenario::tool {

std::vector<std::string> command_line_words(int argc, char** argv) { return {argv, argv + argc}; }

void prepare_standard_streams() {}

bool terminal_takes_colour() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) != "dumb" && ::isatty(STDERR_FILENO) == 1;
}

}  // namespace scenario::tool
