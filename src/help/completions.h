#pragma once

#include <string>
#include <vector>

#include "help/help_text.h"

namespace scenario::help {

// A command of the program and its help text.
struct CommandHelp {
  std::string name;
  HelpText help;
};

// The completion scripts of `program` for bash, zsh and fish, from its help
// and its commands' help: the commands, each command's options, the words an
// option takes (--color auto|always|never), directories for a DIR, nothing
// for a number, and files for any other value or argument.
std::string bash_completion(const std::string& program, const HelpText& help, const std::vector<CommandHelp>& commands);
std::string zsh_completion(const std::string& program, const HelpText& help, const std::vector<CommandHelp>& commands);
std::string fish_completion(const std::string& program, const HelpText& help, const std::vector<CommandHelp>& commands);

}  // namespace scenario::help
