/*
 * Builds a bash completion script for a program from its parsed help and each command's help by
 * filling the placeholders of one fixed script. Top-level options and command names serve the
 * first word after the program. Each command adds a branch of a shell case that sets its option
 * words and the compgen action for its arguments, and answers the word after an option that takes
 * a value. The helper shell functions share a prefix made from the program's name.
 */
#include "help/completions.h"

#include <string_view>

#include "help/filled_template.h"

namespace scenario::help {
namespace {

// The separator goes only between words, so an empty list gives "" and {"a", "b"} with " " gives
// "a b".
std::string joined(const std::vector<std::string>& words, const std::string& separator) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
  return text;
}

std::string option_words(const HelpText& help) {
  std::vector<std::string> names;
  // Every name of every option is offered, so "-o,--output" adds both -o and --output.
  for (const HelpEntry& option : help.options) names.insert(names.end(), option.names.begin(), option.names.end());
  return joined(names, " ");
}

// What follows an option that takes a value: its words, directories, files,
// or nothing to offer for a number.
std::string value_reply(const std::string& f, const HelpEntry& option) {
  // A number or a flag returns "", so its case branch only returns and bash offers nothing for the
  // value.
  switch (value_kind(option.value)) {
    case ValueKind::kChoice: return f + "_words \"" + joined(value_choices(option.value), " ") + "\" \"$cur\"; ";
    case ValueKind::kDirectory: return f + "_files -d \"$cur\"; ";
    case ValueKind::kFile: return f + "_files -f \"$cur\"; ";
    case ValueKind::kNumber:
    case ValueKind::kNone: break;
  }
  return "";
}

std::string command_case(const std::string& f, const CommandHelp& command) {
  std::string arguments;  // compgen's action for the command's positionals
  if (!command.help.positionals.empty()) {
    // Only the first positional sets the action, and the script uses it for every non-option word
    // after the command; other kinds leave it empty, which the script's -n test reads as nothing
    // to offer.
    const ValueKind kind = value_kind(command.help.positionals.front().value);
    if (kind == ValueKind::kDirectory) arguments = "-d";
    if (kind == ValueKind::kFile) arguments = "-f";
  }
  std::string text = "    " + command.name + ")\n";
  text += "      options=\"" + option_words(command.help) + "\" arguments=" + arguments + "\n";
  std::string values;
  for (const HelpEntry& option : command.help.options) {
    if (option.value.empty()) continue;
    // The names make one shell pattern, "-o|--output)", and the return stops the function before
    // it offers options or files for the value.
    values += "        " + joined(option.names, "|") + ") " + value_reply(f, option) + "return ;;\n";
  }
  if (!values.empty()) text += "      case $prev in\n" + values + "      esac\n";
  return text + "      ;;\n";
}

// The script; @F@ is the completion function, its helpers add to its name.
constexpr std::string_view kScript = R"(# bash completion for @PROGRAM@, made from its --help texts when it is built.

@F@_words() { mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2"); }
@F@_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen "$1" -- "$2")
}

@F@() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  # bash splits --color=always at the '='.
  if [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then
    prev=${COMP_WORDS[COMP_CWORD-2]}
  fi
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    if [[ $cur == -* ]]; then @F@_words "@OPTIONS@" "$cur"; else @F@_words "@COMMANDS@" "$cur"; fi
    return
  fi
  local options arguments
  case ${COMP_WORDS[1]} in
@CASES@    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    @F@_words "$options" "$cur"
  elif [[ -n $arguments ]]; then
    @F@_files "$arguments" "$cur"
  fi
}
complete -F @F@ @PROGRAM@
)";

}  // namespace

std::string bash_completion(const std::string& program, const HelpText& help, const std::vector<CommandHelp>& commands) {
  // With program "scenario", f is "_scenario" and the helpers become _scenario_words and
  // _scenario_files.
  const std::string f = "_" + program;
  std::vector<std::string> names;
  std::string cases;
  for (const CommandHelp& command : commands) {
    names.push_back(command.name);
    cases += command_case(f, command);
  }
  return filled_template(kScript, {{"PROGRAM", program},
                                   {"F", f},
                                   {"OPTIONS", option_words(help)},
                                   {"COMMANDS", joined(names, " ")},
                                   {"CASES", cases}});
}

}  // namespace scenario::help
