#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lsp/editor_text.h"
#include "lsp/source_pairs.h"
#include "reader/source_schema.h"

namespace scenario::lsp {

// A document the editor has open.
struct OpenDocument {
  std::filesystem::path path;  // empty for a URI that names no file
  EditorText text;
  SourceFile source = SourceFile::kLine;
};

// The open documents by URI, and the pairs they are read in. The documents
// of a file are indexed by its directory and scenario, so that what one
// change concerns is found among its neighbours alone, however many other
// documents are open.
class OpenDocuments {
 public:
  void open(const std::string& uri, EditorText text);
  void close(const std::string& uri);
  const OpenDocument* find(const std::string& uri) const;

  // The pairs of every open document whose pair holds path: those a change
  // of path concerns.
  std::vector<ScenarioPair> pairs_holding(const std::filesystem::path& path) const;

  // The editor's buffers of the pair's sources that are open.
  std::vector<OpenBuffer> buffers_of(const ScenarioPair& pair) const;

  // The URI the editor opened path by, else the path's own.
  std::string uri_of(const std::filesystem::path& path) const;

 private:
  // The directory and scenario a source file belongs to.
  using Neighbourhood = std::pair<std::filesystem::path, std::string>;

  void forget(const std::filesystem::path& path, const std::string& uri);

  std::map<std::string, OpenDocument> documents_;
  std::map<std::filesystem::path, std::set<std::string>> uris_;
  std::map<Neighbourhood, std::set<std::filesystem::path>> neighbours_;
};

}  // namespace scenario::lsp
