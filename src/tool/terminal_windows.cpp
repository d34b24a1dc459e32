/*
 * Windows side of the terminal functions. It rebuilds the command line as UTF-8 from the wide
 * command line, puts the three standard streams in binary mode with UTF-8 console output, and
 * turns on escape sequences on standard error so that colours show.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

#include "tool/terminal.h"

namespace scenario::tool {
namespace {

// Colours are the terminal's escape sequences, which a Windows console
// follows once asked to (Windows 10 and later).
bool console_takes_escapes(DWORD stream) {
  const HANDLE console = GetStdHandle(stream);
  DWORD mode = 0;
  // A handle that is not a console, such as a pipe or a file, fails GetConsoleMode and gets no
  // colour.
  if (console == INVALID_HANDLE_VALUE || GetConsoleMode(console, &mode) == 0) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::string utf8_of(const wchar_t* word) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, word, -1, nullptr, 0, nullptr, nullptr);
  // The length from the first call counts the terminating NUL, so the string is one byte shorter;
  // a failed call returns 0 and gives an empty word.
  std::string text(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
  // The second call also writes the NUL into the byte past size(), which std::string holds.
  if (length > 1) WideCharToMultiByte(CP_UTF8, 0, word, -1, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace

std::vector<std::string> command_line_words(int argc, char** argv) {
  int count = 0;
  wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
  // When the wide parse disagrees with the runtime's argument count, the narrow argv is used as it
  // stands rather than pairing mismatched words.
  if (words == nullptr || count != argc) {
    if (words != nullptr) LocalFree(words);
    return {argv, argv + argc};
  }
  std::vector<std::string> utf8;
  for (int at = 0; at < count; ++at) utf8.push_back(utf8_of(words[at]));
  LocalFree(words);
  return utf8;
}

void prepare_standard_streams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // The tool's messages are UTF-8, whatever the console's code page.
  SetConsoleOutputCP(CP_UTF8);
}

bool terminal_takes_colour() { return console_takes_escapes(STD_ERROR_HANDLE); }

}  // namespace scenario::tool
