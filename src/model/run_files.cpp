/*
 * Composes and recognises the names of a scenario's run files. Line files are named by the
 * scenario name plus an ending; train files by the scenario name, "_", the train number and an
 * ending. run_files builds every path for one scenario and train, and is_run_file_name tests a
 * bare name against all the endings. source_name splits a line or train source's name into
 * scenario and train, and scenario_file_kind classifies the binary files by ending, ignoring ASCII
 * case. Names pass through UTF-8 strings in both directions.
 */
#include "model/run_files.h"

#include "model/windows1252.h"

namespace scenario {
namespace {

// The endings that tell the binary files apart. The geometry's is tested
// first: it ends in .dat as well.
constexpr std::string_view kLineGeometryEnding = "_linea.dat";
constexpr std::string_view kEntryTableEnding = ".sim";
constexpr std::string_view kCellGridEnding = ".dat";

// What follows the scenario name in a line file's name, and the scenario
// name, "_" and the train number in a train file's.
constexpr std::string_view kLineSourceEnding = "_linea.txt";
constexpr std::string_view kTrainSourceEnding = "-.txt";
constexpr std::string_view kNotesEnding = "_note.txt";
constexpr std::string_view kSlowdownsEnding = "_rallentamenti.txt";
constexpr std::string_view kTimetableEnding = "_scheda_treno.txt";
constexpr std::string_view kViewPageEnding = ".html";
constexpr std::string_view kTrainSeparator = "_";

constexpr std::string_view kLineEndings[] = {kLineSourceEnding, kLineGeometryEnding};
constexpr std::string_view kTrainEndings[] = {kTrainSourceEnding, kNotesEnding,       kSlowdownsEnding,
                                              kTimetableEnding,   kEntryTableEnding, kCellGridEnding,
                                              kViewPageEnding};

// Whether name is a non-empty stem followed by ending.
bool stem_with_ending(std::string_view name, std::string_view ending, std::string_view& stem) {
  // The name must be longer than the ending: "_linea.txt" alone would leave an empty stem, so it
  // fails.
  if (name.size() <= ending.size() || !name.ends_with(ending)) return false;
  stem = name.substr(0, name.size() - ending.size());
  return true;
}

// A scenario name, the separator and a train number, neither empty.
bool scenario_and_train(std::string_view stem) {
  // The first "_" is tested: "a_7" passes, while "_7" and "a_" fail.
  const size_t separator = stem.find(kTrainSeparator);
  return separator != std::string_view::npos && separator > 0 && separator + kTrainSeparator.size() < stem.size();
}

// Names are UTF-8 on every system: Windows' narrow code page would lose
// what it lacks from a name, where its wide paths take any.
std::filesystem::path file_named(const std::filesystem::path& dir, std::string_view stem,
                                std::string_view ending) {
  // Building the name from UTF-8 chars makes path read its bytes as UTF-8 rather than in the
  // narrow code page.
  std::u8string name(stem.begin(), stem.end());
  name.append(ending.begin(), ending.end());
  return dir / name;
}

std::string name_of(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return {name.begin(), name.end()};
}

}  // namespace

RunFiles run_files(const std::filesystem::path& dir, std::string_view scenario_name,
                   std::string_view train_number) {
  const std::string train = std::string(scenario_name) + std::string(kTrainSeparator) + std::string(train_number);
  return RunFiles{
      .line_source = file_named(dir, scenario_name, kLineSourceEnding),
      .train_source = file_named(dir, train, kTrainSourceEnding),
      .notes = file_named(dir, train, kNotesEnding),
      .slowdowns = file_named(dir, train, kSlowdownsEnding),
      .timetable = file_named(dir, train, kTimetableEnding),
      .line_geometry = file_named(dir, scenario_name, kLineGeometryEnding),
      .entry_table = file_named(dir, train, kEntryTableEnding),
      .cell_grid = file_named(dir, train, kCellGridEnding),
      .view_page = file_named(dir, train, kViewPageEnding),
  };
}

bool is_run_file_name(std::string_view name) {
  // Only a bare file name passes; a name holding '/' is a path.
  if (name.find('/') != std::string_view::npos) return false;
  std::string_view stem;
  // Line files need only a non-empty stem, while train files need a scenario and a train number in
  // theirs.
  for (const std::string_view ending : kLineEndings) {
    if (stem_with_ending(name, ending, stem)) return true;
  }
  for (const std::string_view ending : kTrainEndings) {
    if (stem_with_ending(name, ending, stem) && scenario_and_train(stem)) return true;
  }
  return false;
}

std::optional<SourceName> source_name(const std::filesystem::path& path) {
  const std::string name = name_of(path);
  // Matching here is case-sensitive, unlike in scenario_file_kind; a line source has no train,
  // hence the empty third field.
  if (name.size() > kLineSourceEnding.size() && name.ends_with(kLineSourceEnding)) {
    return SourceName{true, name.substr(0, name.size() - kLineSourceEnding.size()), {}};
  }
  if (!name.ends_with(kTrainSourceEnding)) return std::nullopt;
  const std::string stem = name.substr(0, name.size() - kTrainSourceEnding.size());
  // The last "_" splits the stem, so "my_line_12-.txt" gives scenario "my_line" and train "12",
  // whereas is_run_file_name tests the first.
  const size_t underscore = stem.rfind(kTrainSeparator);
  // "_7-.txt" and "a_-.txt" are both rejected, since scenario and train must each be non-empty.
  if (underscore == std::string::npos || underscore == 0 || underscore + 1 == stem.size()) return std::nullopt;
  return SourceName{false, stem.substr(0, underscore), stem.substr(underscore + 1)};
}

std::optional<ScenarioFileKind> scenario_file_kind(const std::filesystem::path& path) {
  // The name is lowered first, so "A_LINEA.DAT" counts as a line geometry.
  const std::string name = ascii_lower(name_of(path));
  if (name.ends_with(kLineGeometryEnding)) return ScenarioFileKind::kLineGeometry;
  if (name.ends_with(kEntryTableEnding)) return ScenarioFileKind::kEntryTable;
  if (name.ends_with(kCellGridEnding)) return ScenarioFileKind::kCellGrid;
  return std::nullopt;
}

std::string scenario_file_patterns() {
  // The result reads "*_linea.dat, *.sim or *.dat".
  return "*" + std::string(kLineGeometryEnding) + ", *" + std::string(kEntryTableEnding) + " or *" +
         std::string(kCellGridEnding);
}

}  // namespace scenario
