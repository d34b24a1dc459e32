/*
 * Checks path_of_uri against a table of URIs. Each case pairs a URI with the path it must name, or
 * with no path when the URI has to be refused.
 */
#include "lsp/file_uri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace scenario::lsp {
namespace {

TEST(FileUri, OnlyStrictFileUrisOfThisMachineNameAFile) {
  const struct {
    const char* uri;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///home/a/S_linea.txt", "/home/a/S_linea.txt"},
      {"file://localhost/home/a/S_linea.txt", "/home/a/S_linea.txt"},
      {"FILE://LocalHost/a%20b/S_1-.txt", "/a b/S_1-.txt"},
      {"file:///etc/passwd%00_1-.txt", std::nullopt},  // a NUL would end the name at /etc/passwd
      {"file://server/share/S_linea.txt", std::nullopt},
      {"file://evil.example/etc/S_linea.txt", std::nullopt},
      {"http:///a/S_linea.txt", std::nullopt},
      {"untitled:Untitled-1", std::nullopt},
      {"file:///a/%4", std::nullopt},
      {"file:///a/%zz_linea.txt", std::nullopt},
      {"file://", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<std::filesystem::path> path = path_of_uri(c.uri);
    // A refusal becomes nullopt, so it matches an expected nullopt; the URI is streamed on failure
    // to name the case.
    EXPECT_EQ(path ? std::optional<std::string>(path->string()) : std::nullopt, c.path) << c.uri;
  }
}

}  // namespace
}  // namespace scenario::lsp
