/*
 * Builds a zsh completion function for a program by filling a template. An outer _arguments call
 * takes the top-level options, the first word completes to command names with their descriptions,
 * and later words go to a case that runs the typed command's own _arguments call. Each option name
 * and each positional becomes one quoted spec whose description, message and action come from its
 * help row and value kind.
 */
#include "help/completions.h"

#include <string_view>

#include "help/filled_template.h"

namespace scenario::help {
namespace {

// A word between single quotes in zsh.
std::string quoted(std::string_view text) {
  std::string word = "'";
  // A single quote cannot stand inside zsh single quotes, so each one closes the word, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// A description between the brackets of an _arguments word.
std::string bracketed(std::string_view text) {
  std::string result;
  for (const char c : text) {
    // An unescaped bracket would end the description early.
    if (c == '[' || c == ']' || c == '\\') result += '\\';
    result += c;
  }
  return "[" + result + "]";
}

std::string value_action(const HelpEntry& entry) {
  switch (value_kind(entry.value)) {
    case ValueKind::kChoice: {
      std::string words;
      for (const std::string& word : value_choices(entry.value)) words += (words.empty() ? "" : " ") + word;
      return "(" + words + ")";
    }
    case ValueKind::kDirectory: return "_files -/";
    case ValueKind::kFile: return "_files";
    case ValueKind::kNumber:
    // A number gets an empty action, so its spec ends in "message:" and no candidates are
    // generated.
    case ValueKind::kNone: break;
  }
  return "";
}

// One _arguments word for each name of an option, the others excluded after
// it: '(-o --output)--output=[Image to write]:output:_files'. A long
// option's value may follow '=' or stand as the next word.
std::string option_words(const HelpEntry& option, std::string_view indent) {
  std::string excluded;
  if (option.names.size() > 1) {
    for (const std::string& name : option.names) excluded += (excluded.empty() ? "(" : " ") + name;
    excluded += ")";
  }
  const std::string& last = option.names.back();
  // The message is the last name without its dashes: "--output" gives "output".
  const std::string message = last.substr(last.find_first_not_of('-'));
  std::string words;
  for (const std::string& name : option.names) {
    std::string word = excluded + name;
    if (!option.value.empty() && name.starts_with("--")) word += "=";
    word += bracketed(option.description);
    if (!option.value.empty()) word += ":" + message + ":" + value_action(option);
    words += " \\\n" + std::string(indent) + quoted(word);
  }
  return words;
}

std::string arguments_call(const HelpText& help) {
  constexpr std::string_view kIndent = "            ";
  std::string call = "_arguments -s";
  for (const HelpEntry& option : help.options) call += option_words(option, kIndent);
  for (const HelpEntry& positional : help.positionals) {
    // A positional that takes many words gets a leading '*', so its spec takes every remaining
    // word.
    const std::string many = takes_many(positional.value) ? "*" : "";
    call += " \\\n" + std::string(kIndent) + quoted(many + ":" + positional.names.front() + ":" + value_action(positional));
  }
  return call;
}

constexpr std::string_view kScript = R"(#compdef @PROGRAM@
# zsh completion for @PROGRAM@, made from its --help texts when it is built.

_@PROGRAM@() {
  local curcontext=$curcontext state line
  @TOP@ \
    '1:command:->command' \
    '*::argument:->argument' && return
  case $state in
    command)
      local -a commands=(
@DESCRIBED@      )
      _describe -t commands '@PROGRAM@ command' commands
      ;;
    argument)
      case $words[1] in
@CASES@      esac
      ;;
  esac
}

_@PROGRAM@ "$@"
)";

}  // namespace

std::string zsh_completion(const std::string& program, const HelpText& help, const std::vector<CommandHelp>& commands) {
  std::string described;
  std::string cases;
  for (const CommandHelp& command : commands) {
    described += "        " + quoted(command.name + ":" + command.help.description) + "\n";
    cases += "        " + command.name + ")\n          " + arguments_call(command.help) + "\n          ;;\n";
  }
  // -C updates curcontext for the template's ->state specs, and their '*::' form narrows words so
  // that $words[1] is the command in the argument case.
  std::string top = "_arguments -C";
  for (const HelpEntry& option : help.options) top += option_words(option, "    ");
  return filled_template(kScript, {{"PROGRAM", program}, {"TOP", top}, {"DESCRIBED", described}, {"CASES", cases}});
}

}  // namespace scenario::help
