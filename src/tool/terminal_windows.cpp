#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "tool/terminal.h"

namespace scenario::tool {
namespace {

// Colours are the terminal's escape sequences, which a Windows console
// follows once asked to (Windows 10 and later).
bool console_takes_escapes(DWORD stream) {
  const HANDLE console = GetStdHandle(stream);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || GetConsoleMode(console, &mode) == 0) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace

void prepare_standard_streams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // The tool's messages are UTF-8, whatever the console's code page.
  SetConsoleOutputCP(CP_UTF8);
}

bool terminal_takes_colour() { return console_takes_escapes(STD_ERROR_HANDLE); }

}  // namespace scenario::tool
