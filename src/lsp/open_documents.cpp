/*
 * Keeps the editor's open documents by URI and indexes them in two further maps: each file path to
 * the URIs that name it, since several can, and each directory-and-scenario neighbourhood to its
 * open source paths. open and close keep the three maps in step, and forget drops a path's index
 * entries once its last URI closes. pairs_holding searches one neighbourhood for the pairs a
 * changed file belongs to, buffers_of hands over a pair's open texts, and uri_of turns a path back
 * into the URI the editor knows.
 */
#include "lsp/open_documents.h"

#include <algorithm>

#include "lsp/file_uri.h"
#include "lsp/record_lines.h"
#include "model/run_files.h"

namespace scenario::lsp {
namespace {

// A path whose name is neither a line nor a train source has no neighbourhood, so it never enters
// neighbours_.
std::optional<std::pair<std::filesystem::path, std::string>> neighbourhood_of(const std::filesystem::path& path) {
  const std::optional<SourceName> name = source_name(path);
  if (!name) return std::nullopt;
  return std::pair(path.parent_path(), name->scenario);
}

bool same_pair(const ScenarioPair& a, const ScenarioPair& b) {
  return a.line_source == b.line_source && a.train_source == b.train_source;
}

}  // namespace

void OpenDocuments::open(const std::string& uri, EditorText text) {
  // Reopening a URI first drops its old index entries, which may sit under another path.
  if (documents_.contains(uri)) close(uri);
  // A URI that names no file keeps an empty path: it can be found by URI but stays out of both
  // indexes.
  const std::filesystem::path path = path_of_uri(uri).value_or(std::filesystem::path{});
  const std::optional<SourceName> name = source_name(path);
  documents_.insert_or_assign(uri, OpenDocument{path, std::move(text), source_of(!name || name->line_source)});
  if (path.empty()) return;
  uris_[path].insert(uri);
  if (const auto neighbourhood = neighbourhood_of(path)) neighbours_[*neighbourhood].insert(path);
}

void OpenDocuments::close(const std::string& uri) {
  const auto found = documents_.find(uri);
  if (found == documents_.end()) return;
  const std::filesystem::path path = found->second.path;
  documents_.erase(found);
  if (!path.empty()) forget(path, uri);
}

void OpenDocuments::forget(const std::filesystem::path& path, const std::string& uri) {
  const auto uris = uris_.find(path);
  uris->second.erase(uri);
  if (!uris->second.empty()) return;
  uris_.erase(uris);
  const auto neighbourhood = neighbourhood_of(path);
  if (!neighbourhood) return;
  const auto group = neighbours_.find(*neighbourhood);
  group->second.erase(path);
  if (group->second.empty()) neighbours_.erase(group);
}

const OpenDocument* OpenDocuments::find(const std::string& uri) const {
  const auto found = documents_.find(uri);
  return found == documents_.end() ? nullptr : &found->second;
}

std::vector<ScenarioPair> OpenDocuments::pairs_holding(const std::filesystem::path& path) const {
  const auto neighbourhood = neighbourhood_of(path);
  if (!neighbourhood) return {};
  const auto group = neighbours_.find(*neighbourhood);
  if (group == neighbours_.end()) return {};
  // pair_of takes the open sources as a vector, so the set is copied into one, sorted by path.
  const std::vector<std::filesystem::path> open(group->second.begin(), group->second.end());
  std::vector<ScenarioPair> pairs;
  for (const std::filesystem::path& source : open) {
    const std::optional<ScenarioPair> pair = pair_of(source, open);
    // With a_linea.txt, a_1-.txt and a_2-.txt open and a_2-.txt changed, the line source pairs
    // with a_1-.txt, so that pair and a_1-.txt's own are skipped, and only a_2-.txt's pair is
    // kept.
    if (!pair || (pair->line_source != path && pair->train_source != path)) continue;
    // An open line source and its chosen train source yield the same pair, which is kept once.
    const bool known = std::any_of(pairs.begin(), pairs.end(), [&](const ScenarioPair& p) { return same_pair(p, *pair); });
    if (!known) pairs.push_back(*pair);
  }
  return pairs;
}

std::vector<OpenBuffer> OpenDocuments::buffers_of(const ScenarioPair& pair) const {
  std::vector<OpenBuffer> buffers;
  for (const std::filesystem::path& path : {pair.line_source, pair.train_source}) {
    const auto uris = uris_.find(path);
    if (path.empty() || uris == uris_.end()) continue;
    // When several URIs name the path, the first in the set's string order supplies the text.
    buffers.push_back({path, &documents_.at(*uris->second.begin()).text});
  }
  return buffers;
}

std::string OpenDocuments::uri_of(const std::filesystem::path& path) const {
  const auto uris = uris_.find(path);
  return uris == uris_.end() ? uri_of_path(path) : *uris->second.begin();
}

}  // namespace scenario::lsp
