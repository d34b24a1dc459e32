#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenario::help {

// One row of a help text's table: an option ("-o,--output" with its value
// "TEXT:FILE.svg|FILE.png|FILE.pdf REQUIRED"), a positional ("SCENARIO" with
// "TEXT REQUIRED") or a command ("check", no value).
struct HelpEntry {
  std::vector<std::string> names;
  std::string value;  // empty for a flag and a command
  std::string description;
};

// What `scenario [COMMAND] --help` prints, as CLI11 lays it out: the
// description line, the usage line, the tables, and the footer's lines.
struct HelpText {
  std::string description;
  std::string usage;  // after "Usage: " and the program's path: "check [OPTIONS] SCENARIO TRAIN"
  std::vector<HelpEntry> positionals;
  std::vector<HelpEntry> options;
  std::vector<HelpEntry> commands;
  std::vector<std::string> footer;  // an empty line between paragraphs
};

// Reads a help text. A line that is not of CLI11's layout is kept in the
// footer, so that nothing the program prints is lost.
HelpText parse_help(std::string_view text);

// What an option or a positional takes, as its value says: nothing (a flag),
// one of a few words (--color auto|always|never), a number, a directory
// (TEXT:DIR), or any other text, which is taken for a file.
enum class ValueKind { kNone, kChoice, kNumber, kDirectory, kFile };
ValueKind value_kind(std::string_view value);

// The words of a kChoice value: "TEXT:a4|a3" -> a4, a3.
std::vector<std::string> value_choices(std::string_view value);

// Whether a positional takes any number of words ("FILE TEXT ... REQUIRED").
bool takes_many(std::string_view value);

}  // namespace scenario::help
