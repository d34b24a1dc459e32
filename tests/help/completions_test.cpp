/*
 * Checks the made completion scripts for bash, zsh and fish. Bash is run on sample command lines
 * to see what it offers. All three scripts are searched with regular expressions for every command
 * that the program's --help lists and every option that each command's own --help lists, so a
 * command or option missing from a script fails here. Each installed shell also parses its script
 * without running it.
 */
#include "help/completions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "help/help_text.h"
#include "help/program_output.h"
#include "io/replace_file.h"
#include "support/temp_dir.h"

namespace scenario::help {
namespace {

using testing::bytes_of;
using testing::output_of;
using testing::TempDir;

const std::filesystem::path kMade = HELP_PAGES_DIR;
const std::filesystem::path kBash = kMade / "bash" / "scenario";
const std::filesystem::path kZsh = kMade / "zsh" / "_scenario";
const std::filesystem::path kFish = kMade / "fish" / "scenario.fish";

// What the bash script offers for the command line `words`, the last word
// being completed, in a directory that holds a source and a directory.
std::string bash_offers(const std::string& words) {
  // One source file and one directory, so that cases can tell completion of any file from
  // completion of directories only.
  TempDir dir;
  replace_file(dir / "S_linea.txt", "");
  std::filesystem::create_directory(dir / "routes");
  // Sets COMP_WORDS and COMP_CWORD as bash does before calling a completion function, COMP_CWORD
  // being the last word's index. The offers are sorted and joined with spaces, so each ends in a
  // space, and no offer at all prints one empty line, which gives " ".
  const std::string script = "source '" + kBash.string() + "'; COMP_WORDS=(" + words +
                             "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _scenario; "
                             "printf '%s\\n' \"${COMPREPLY[@]}\" | sort | tr '\\n' ' '";
  // When bash cannot run, "bash failed" matches no expected offer.
  return output_of("/bin/bash", {"-c", script}, dir.path().string()).value_or("bash failed");
}

TEST(Completions, BashOffersCommandsOptionsTheirWordsAndFiles) {
  const struct {
    const char* words;
    const char* offered;
  } cases[] = {
      {"scenario ch", "check "},
      {"scenario --v", "--version "},
      {"scenario check --", "--color --dir --help --strict --watch "},
      {"scenario check --color ''", "always auto never "},
      {"scenario check --color = al", "always "},
      {"scenario render --paper a", "a3 a4 "},
      {"scenario render --width ''", " "},
      {"scenario check --dir ''", "routes "},
      {"scenario check ''", "S_linea.txt routes "},
      {"scenario inspect --all S", "S_linea.txt "},
      {"scenario export ''", " "},
  };
  // The word '' is an empty word to complete, so every fitting offer shows; --dir offers only the
  // directory, a bare argument both names, and a value such as --width's offers nothing.
  for (const auto& c : cases) EXPECT_EQ(bash_offers(c.words), c.offered) << c.words;
}

// Where a script names a command and where it names an option of that
// command: %C stands for the command, %O for the option, %B for the option
// without its dashes.
struct ScriptForm {
  std::filesystem::path script;
  const char* command;
  const char* option;
};

// Each mark is replaced wherever it occurs. %B drops leading dashes: "--strict" gives "strict" and
// "-h" gives "h"; for "" the search gives npos, std::min clips it to 0, and the result is "".
std::string filled(std::string pattern, const std::string& command, const std::string& option) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%C", command},
                                    {"%O", option},
                                    {"%B", option.substr(std::min(option.find_first_not_of('-'), option.size()))}}) {
    for (size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark)) {
      pattern.replace(at, mark.size(), value);
    }
  }
  return pattern;
}

TEST(Completions, EachScriptHoldsEveryCommandAndOption) {
  const ScriptForm forms[] = {
      {kBash, R"(    %C\)\n      options=")", R"(    %C\)\n      options="(?:[^"]* )?%O[ "])"},
      {kZsh, R"('%C:)", R"(        %C\)\n          _arguments(?:(?!;;)[\s\S])*[')]%O[=\[])"},
      {kFish, R"(__fish_use_subcommand -a %C -d)", R"(from %C'[^\n]* -[ls] %B )"},
  };
  const std::optional<std::string> help = output_of(SCENARIO_PROGRAM, {"--help"});
  ASSERT_TRUE(help);
  const std::vector<HelpEntry> commands = parse_help(*help).commands;
  ASSERT_FALSE(commands.empty());
  for (const ScriptForm& form : forms) {
    const std::string script = bytes_of(form.script).value_or("");
    for (const HelpEntry& command : commands) {
      // Only a command's first name is searched for.
      const std::string& name = command.names.front();
      // The command pattern holds no %O or %B, so the option given is empty.
      EXPECT_TRUE(std::regex_search(script, std::regex(filled(form.command, name, ""))))
          << form.script.filename() << " lacks " << name;
      const std::optional<std::string> command_help = output_of(SCENARIO_PROGRAM, {name, "--help"});
      ASSERT_TRUE(command_help) << name;
      for (const HelpEntry& option : parse_help(*command_help).options) {
        for (const std::string& option_name : option.names) {
          EXPECT_TRUE(std::regex_search(script, std::regex(filled(form.option, name, option_name))))
              << form.script.filename() << " lacks " << name << " " << option_name;
        }
      }
    }
  }
}

TEST(Completions, EachShellReadsItsScript) {
  const struct {
    const char* shell;
    std::filesystem::path script;
  } cases[] = {{"/bin/bash", kBash}, {"/usr/bin/zsh", kZsh}, {"/usr/bin/fish", kFish}};
  for (const auto& c : cases) {
    if (!std::filesystem::exists(c.shell)) continue;  // zsh and fish are not needed to build
    // -n makes each shell parse the script without running it; a parse error gives an empty
    // result.
    EXPECT_TRUE(output_of(c.shell, {"-n", c.script.string()})) << c.shell << " -n " << c.script;
  }
}

}  // namespace
}  // namespace scenario::help
