#include "lsp/file_uri.h"

#include <cctype>
#include <cstdio>

#include "model/windows1252.h"

namespace scenario::lsp {
namespace {

constexpr std::string_view kScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";

int hex_value(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  const int lower = std::tolower(static_cast<unsigned char>(digit));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool kept_as_is(unsigned char byte) {
  return std::isalnum(byte) != 0 || byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

}  // namespace

std::optional<std::filesystem::path> path_of_uri(std::string_view uri) {
  if (ascii_lower(uri.substr(0, kScheme.size())) != kScheme) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  uri = uri.substr(0, uri.find_first_of("?#"));
  // file://host/path: only the local host is ours.
  const size_t path_start = uri.find('/');
  if (path_start == std::string_view::npos) return std::nullopt;
  const std::string host = ascii_lower(uri.substr(0, path_start));
  if (!host.empty() && host != kLocalHost) return std::nullopt;
  uri.remove_prefix(path_start);
  // Strictly: a '%' not followed by two hex digits, or a NUL, which would
  // end the name the system opens short of the one the editor meant.
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    if (i + 2 >= uri.size() || hex_value(uri[i + 1]) < 0 || hex_value(uri[i + 2]) < 0) return std::nullopt;
    path += static_cast<char>(hex_value(uri[i + 1]) * 16 + hex_value(uri[i + 2]));
    i += 2;
  }
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  // file:///C:/route/S_linea.txt names C:/route/S_linea.txt where paths have
  // drive letters (Windows); elsewhere a path's root is its first slash.
  if (path.size() > 2 && std::filesystem::path(path.substr(1, 2)).has_root_name()) path.erase(0, 1);
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string uri_of_path(const std::filesystem::path& path) {
  std::string uri(kScheme);
  // In UTF-8 and with forward slashes on every system; a drive letter after
  // a slash of its own.
  const std::u8string text = path.generic_u8string();
  if (!text.starts_with(u8'/')) uri += '/';
  const size_t drive_colon = path.has_root_name() ? 1 : std::u8string::npos;
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (kept_as_is(byte) || at == drive_colon) {
      uri += static_cast<char>(byte);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      uri += escaped;
    }
  }
  return uri;
}

}  // namespace scenario::lsp
