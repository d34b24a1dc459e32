/*
 * Parses help text of CLI11's layout line by line, switching the table that rows go into at each
 * section heading and splitting each row into names, value and description. Lines of other shapes
 * go to the footer, with blank lines kept as single paragraph breaks. The other functions read the
 * value column such a row leaves, like "TEXT:DIR" or "TEXT:a4|a3 REQUIRED", for its kind, its
 * choice words and whether it repeats.
 */
#include "help/help_text.h"

#include <algorithm>
#include <array>

namespace scenario::help {
namespace {

constexpr std::string_view kUsage = "Usage: ";

// A trailing newline adds no empty last line, but blank lines inside are kept: "a\n\nb\n" gives
// "a", "", "b".
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Always returns at least one part: "a,,b" gives "a", "", "b" and "" gives one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  parts.emplace_back(text);
  return parts;
}

// A row begins two spaces in; its description follows a run of two or more
// spaces on the same line, or stands alone on the next, further in.
HelpEntry entry_of(std::string_view row) {
  row = trimmed(row);
  // The first double space ends the head: "-o,--output TEXT  Image" gives names -o and --output,
  // value "TEXT" and description "Image". Without such a gap the description stays empty for the
  // next line to fill.
  const size_t gap = row.find("  ");
  const std::string_view head = row.substr(0, gap);
  HelpEntry entry;
  if (gap != std::string_view::npos) entry.description = trimmed(row.substr(gap));
  const size_t space = head.find(' ');
  entry.names = split(head.substr(0, space), ',');
  if (space != std::string_view::npos) entry.value = trimmed(head.substr(space));
  return entry;
}

// A word of a value up to its default or its notes: "DIR=." -> "DIR".
std::string_view word_of(std::string_view part) { return part.substr(0, part.find_first_of("= ")); }

}  // namespace

HelpText parse_help(std::string_view text) {
  HelpText help;
  std::vector<HelpEntry>* table = nullptr;
  for (const std::string_view line : lines_of(text)) {
    if (line.starts_with(kUsage)) {
      const std::string_view usage = line.substr(kUsage.size());
      const size_t after_program = usage.find(' ');
      if (after_program != std::string_view::npos) help.usage = usage.substr(after_program + 1);
    } else if (line == "Positionals:") {
      table = &help.positionals;
    } else if (line == "Options:") {
      table = &help.options;
    } else if (line == "Subcommands:") {
      table = &help.commands;
    } else if (table != nullptr && line.starts_with("  ") && line.size() > 2) {
      // Text at column 2 starts a row; deeper text fills the last row's description only while
      // that is empty, and otherwise is kept in the footer.
      if (line[2] != ' ') {
        table->push_back(entry_of(line));
      } else if (!table->empty() && table->back().description.empty()) {
        table->back().description = trimmed(line);
      } else {
        help.footer.emplace_back(line);
      }
    } else if (line.empty()) {
      table = nullptr;
      // A run of blank lines adds one paragraph mark, and none before the first footer line.
      if (!help.footer.empty() && !help.footer.back().empty()) help.footer.emplace_back();
    } else if (help.description.empty() && help.usage.empty()) {
      help.description = line;
    } else {
      table = nullptr;
      help.footer.emplace_back(line);
    }
  }
  while (!help.footer.empty() && help.footer.back().empty()) help.footer.pop_back();
  return help;
}

ValueKind value_kind(std::string_view value) {
  if (value.empty()) return ValueKind::kNone;
  const std::vector<std::string> parts = split(value, ':');
  // DIR in any colon part wins over every other kind, so "TEXT:DIR" is a directory.
  if (std::any_of(parts.begin(), parts.end(), [](const std::string& part) { return word_of(part) == "DIR"; })) {
    return ValueKind::kDirectory;
  }
  const std::string_view last = word_of(parts.back());
  // Capitals or dots fail the choice test, so "TEXT:FILE.svg|FILE.png" falls through to a file.
  const bool words = last.find('|') != std::string_view::npos &&
                     std::all_of(last.begin(), last.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '|' || c == '-';
                     });
  if (words) return ValueKind::kChoice;
  constexpr std::array<std::string_view, 4> kNumbers = {"INT", "UINT", "FLOAT", "NUMBER"};
  // The number word comes from the first part, cut at '=' or a space: "INT REQUIRED" and "UINT=3"
  // both count.
  if (std::find(kNumbers.begin(), kNumbers.end(), word_of(parts.front())) != kNumbers.end()) return ValueKind::kNumber;
  return ValueKind::kFile;
}

std::vector<std::string> value_choices(std::string_view value) {
  return split(word_of(split(value, ':').back()), '|');
}

bool takes_many(std::string_view value) {
  const std::vector<std::string> words = split(value, ' ');
  return std::find(words.begin(), words.end(), "...") != words.end();
}

}  // namespace scenario::help
