#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scenario::help {

// A script's text with each @NAME@ in it replaced by its value.
inline std::string filled_template(std::string_view text,
                                   const std::vector<std::pair<std::string_view, std::string>>& values) {
  std::string result(text);
  for (const auto& [name, value] : values) {
    const std::string mark = "@" + std::string(name) + "@";
    for (size_t at = result.find(mark); at != std::string::npos; at = result.find(mark, at + value.size())) {
      result.replace(at, mark.size(), value);
    }
  }
  return result;
}

}  // namespace scenario::help
