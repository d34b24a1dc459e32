#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace scenario {

// A path as the program's texts hold it (messages, the command line, JSON,
// the intent record), UTF-8 on every system, and back: POSIX keeps a path's
// bytes as they are; Windows' wide paths go through UTF-8 whole, where its
// narrow code page would lose what it lacks.
inline std::string text_of_path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

inline std::filesystem::path path_of_text(std::string_view text) { return std::u8string(text.begin(), text.end()); }

}  // namespace scenario
