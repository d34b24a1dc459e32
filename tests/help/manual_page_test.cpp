#include "help/manual_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_text.h"
#include "help/program_output.h"
#include "io/replace_file.h"
#include "support/temp_dir.h"

namespace scenario::help {
namespace {

using testing::output_of;
using testing::TempDir;

constexpr const char* kMan = "/usr/bin/man";
const std::filesystem::path kPages = std::filesystem::path(HELP_PAGES_DIR) / "man1";

// Words of a text with one space between them, so that a paragraph filled
// by roff can be searched for a line of the help.
std::string collapsed(std::string_view text) {
  std::string words;
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    if (space && (words.empty() || words.back() == ' ')) continue;
    words += space ? ' ' : c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

std::string rendered(const std::filesystem::path& page) {
  const std::optional<std::string> text = output_of(kMan, {"-l", page.string()});
  EXPECT_TRUE(text) << "man -l " << page;
  return collapsed(text.value_or(""));
}

// Every line the program prints for `arguments --help` is on the page, as a
// reader of the page sees it; only the section titles are the page's own.
void expect_page_holds_help(const std::filesystem::path& page, const std::string& help) {
  const std::string shown = rendered(page);
  size_t begin = 0;
  while (begin < help.size()) {
    const size_t end = std::min(help.find('\n', begin), help.size());
    std::string line(help, begin, end - begin);
    begin = end + 1;
    if (line == "Positionals:" || line == "Options:" || line == "Subcommands:") continue;
    if (line.starts_with("Usage: ")) line = "scenario " + line.substr(line.find(' ', 7) + 1);
    EXPECT_NE(shown.find(collapsed(line)), std::string::npos) << page.filename() << " lacks: " << line;
  }
}

TEST(ManualPage, EachPageHoldsTheHelpOfItsCommand) {
  if (!std::filesystem::exists(kMan)) GTEST_SKIP() << "no man to render the pages";
  const std::optional<std::string> help = output_of(SCENARIO_PROGRAM, {"--help"});
  ASSERT_TRUE(help);
  expect_page_holds_help(kPages / "scenario.1", *help);
  const HelpText program = parse_help(*help);
  ASSERT_FALSE(program.commands.empty());
  for (const HelpEntry& command : program.commands) {
    const std::string& name = command.names.front();
    const std::optional<std::string> command_help = output_of(SCENARIO_PROGRAM, {name, "--help"});
    ASSERT_TRUE(command_help) << name;
    expect_page_holds_help(kPages / ("scenario-" + name + ".1"), *command_help);
  }
}

// Text that roff would take for a request or an escape, or set as a hyphen,
// comes out as the help has it.
TEST(ManualPage, ShowsRoffsOwnCharactersAsText) {
  if (!std::filesystem::exists(kMan)) GTEST_SKIP() << "no man to render the pages";
  HelpText help;
  help.description = "Start";
  help.usage = "start [OPTIONS]";
  help.options = {{{"-o", "--output"}, "TEXT:FILE.svg", ".svg, .png or .pdf"}};
  help.footer = {".TH a line that begins with a dot", "", "'quoted' at the start", "C:\\path and --no-trace"};
  TempDir dir;
  replace_file(dir / "start.1", manual_page("start", "start 1.0", help, {"other"}));
  const std::string shown = rendered(dir / "start.1");
  for (const char* text : {"-o,--output TEXT:FILE.svg .svg, .png or .pdf", ".TH a line that begins with a dot",
                           "'quoted' at the start", "C:\\path and --no-trace", "SEE ALSO other(1)"}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\nin\n" << shown;
  }
}

}  // namespace
}  // namespace scenario::help
