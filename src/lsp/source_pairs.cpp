/*
 * Finds the pair of sources a file is read in, and reads that pair using the editor's open buffers
 * in place of the files. pair_of takes the line source from the scenario name in the file's
 * directory. The train source is the file itself, or, for a line source, the lowest-named train
 * source of the scenario, with open ones ahead of those on disk. read_pair loads each side through
 * source_text, which keeps a copy of the text in the reading so diagnostics can be placed in it.
 * An absent train source is reported as missing text.
 */
#include "lsp/source_pairs.h"

#include <algorithm>
#include <system_error>

#include "io/path_text.h"
#include "model/run_files.h"
#include "model/windows1252.h"
#include "reader/memorizza_dati.h"
#include "reader/read_sources.h"

namespace scenario::lsp {
namespace {

constexpr int32_t kWithTrace = 1;

bool train_of(const std::filesystem::path& path, const std::string& scenario) {
  const std::optional<SourceName> name = source_name(path);
  return name && !name->line_source && name->scenario == scenario;
}

// The train sources of scenario in dir, the open ones first, each group by name.
std::optional<std::filesystem::path> train_source_of(const std::filesystem::path& dir, const std::string& scenario,
                                                     const std::vector<std::filesystem::path>& open_sources) {
  std::vector<std::filesystem::path> open;
  for (const std::filesystem::path& path : open_sources) {
    if (path.parent_path() == dir && train_of(path, scenario)) open.push_back(path);
  }
  // Open sources win even over a lower name on disk: with a_9-.txt open and a_1-.txt only on disk,
  // a_9-.txt is chosen.
  if (!open.empty()) return *std::min_element(open.begin(), open.end());
  std::vector<std::filesystem::path> on_disk;
  // The error_code overload makes an unreadable directory yield no entries instead of throwing, so
  // the result is nullopt.
  std::error_code trouble;
  for (const auto& entry : std::filesystem::directory_iterator(dir, trouble)) {
    if (train_of(entry.path(), scenario)) on_disk.push_back(entry.path());
  }
  if (on_disk.empty()) return std::nullopt;
  return *std::min_element(on_disk.begin(), on_disk.end());
}

// A name as the files store it: Windows-1252, or as it stands when the code
// page cannot hold it.
std::string stored(const std::string& name) { return utf8_to_windows1252(name).value_or(name); }

const EditorText* open_text(const std::vector<OpenBuffer>& open, const std::filesystem::path& path) {
  for (const OpenBuffer& buffer : open) {
    if (buffer.path == path) return buffer.text;
  }
  return nullptr;
}

// A source's text: the open buffer's, else the file's, else why there is none.
SourceText source_text(const std::filesystem::path& path, const std::vector<OpenBuffer>& open, bool line_source,
                       std::optional<EditorText>& kept) {
  if (const EditorText* buffer = open_text(open, path)) {
    // The buffer is copied into kept, the reading's own text, which the diagnostics are later
    // placed in.
    kept = *buffer;
    return SourceText(kept->bytes());
  }
  FileBytes storage;
  const SourceText loaded = load_source(path, storage, line_source);
  // On trouble kept stays empty, and published_diagnostics then treats this source as missing.
  if (loaded.trouble != SourceText::Trouble::kNone) return loaded;
  kept = EditorText::from_bytes(storage.str());
  return SourceText(kept->bytes());
}

}  // namespace

std::optional<ScenarioPair> pair_of(const std::filesystem::path& source,
                                    const std::vector<std::filesystem::path>& open_sources) {
  const std::optional<SourceName> name = source_name(source);
  if (!name) return std::nullopt;
  const std::filesystem::path dir = source.parent_path();
  // The line source is always the scenario's line file in the same directory, whether or not it
  // exists; run_files gets an empty train number because only its line source is used, and the
  // train source starts out empty.
  ScenarioPair pair{name->scenario, name->train, run_files(dir, name->scenario, "").line_source, {}};
  if (!name->line_source) {
    pair.train_source = source;
  } else if (const auto train = train_source_of(dir, name->scenario, open_sources)) {
    // train_of has already checked this name, so source_name yields a value here.
    pair.train = source_name(*train)->train;
    pair.train_source = *train;
  }
  return pair;
}

PairReading read_pair(const ScenarioPair& pair, const std::vector<OpenBuffer>& open) {
  PairReading reading{pair, std::nullopt, std::nullopt, {}, {}};
  ReadOptions options = tool::tool_reading(stored(pair.scenario), stored(pair.train), kWithTrace);
  options.line_file = text_of_path(pair.line_source.filename());
  // For scenario "a" this is "a_TRAIN-.txt", the name that messages use when no train source was
  // found.
  const std::string train_pattern = pair.scenario + "_TRAIN-.txt";
  options.train_file = pair.train_source.empty() ? train_pattern : text_of_path(pair.train_source.filename());
  const SourceText line = source_text(pair.line_source, open, true, reading.line_text);
  const SourceText train =
      pair.train_source.empty()
          ? SourceText::missing("no train source " + train_pattern + " beside " + options.line_file)
          : source_text(pair.train_source, open, false, reading.train_text);
  ReadResult read = read_sources(line, train, options);
  // The list is taken before the scenario is moved out of read.
  reading.list = tool::checked_list(read.scenario, read.report);
  reading.scenario = std::move(read.scenario);
  return reading;
}

}  // namespace scenario::lsp
