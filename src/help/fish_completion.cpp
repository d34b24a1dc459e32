/*
 * Writes fish complete commands for a program: top-level options and command names while no
 * command has been typed, then each command's options and positional files or directories once
 * that command is seen. File completion is turned off for the whole program first, so files are
 * offered only where a value or a positional asks for them.
 */
#include "help/completions.h"

namespace scenario::help {
namespace {

// A word between single quotes in fish.
std::string quoted(std::string_view text) {
  std::string word = "'";
  for (const char c : text) {
    // In fish single quotes only the quote and the backslash are special, so each is escaped: it's
    // becomes 'it\'s'.
    if (c == '\'' || c == '\\') word += '\\';
    word += c;
  }
  return word + "'";
}

std::string value_flags(const HelpEntry& option) {
  switch (value_kind(option.value)) {
    case ValueKind::kChoice: {
      std::string words;
      for (const std::string& word : value_choices(option.value)) words += (words.empty() ? "" : " ") + word;
      // -x takes a value and offers no files, so only the words show: auto|always|never becomes -x
      // -a 'auto always never'.
      return " -x -a " + quoted(words);
    }
    case ValueKind::kDirectory: return " -x -a '(__fish_complete_directories)'";
    // -r needs a value and -F turns file completion back on for it, over the program-wide -f.
    case ValueKind::kFile: return " -r -F";
    case ValueKind::kNumber: return " -x";
    case ValueKind::kNone: break;
  }
  return "";
}

// "-o,--output" becomes -s o -l output.
std::string option_flags(const HelpEntry& option) {
  std::string flags;
  for (const std::string& name : option.names) {
    flags += name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1);
  }
  return flags + value_flags(option) + " -d " + quoted(option.description);
}

}  // namespace

std::string fish_completion(const std::string& program, const HelpText& help, const std::vector<CommandHelp>& commands) {
  const std::string complete = "complete -c " + program;
  const std::string before_command = complete + " -n __fish_use_subcommand";
  // Files only where an option or a command takes one.
  std::string text = "# fish completion for " + program + ", made from its --help texts when it is built.\n\n" +
                     complete + " -f\n";
  for (const HelpEntry& option : help.options) text += before_command + option_flags(option) + "\n";
  for (const CommandHelp& command : commands) {
    text += before_command + " -a " + command.name + " -d " + quoted(command.help.description) + "\n";
  }
  for (const CommandHelp& command : commands) {
    // The condition is quoted as one word because -n takes it as a single argument.
    const std::string after = complete + " -n " + quoted("__fish_seen_subcommand_from " + command.name);
    text += "\n";
    for (const HelpEntry& option : command.help.options) text += after + option_flags(option) + "\n";
    if (!command.help.positionals.empty()) {
      const ValueKind kind = value_kind(command.help.positionals.front().value);
      if (kind == ValueKind::kFile) text += after + " -F\n";
      if (kind == ValueKind::kDirectory) text += after + " -a '(__fish_complete_directories)'\n";
    }
  }
  return text;
}

}  // namespace scenario::help
