/*
 * Tests parse_help on help texts in CLI11's layout and the helpers that classify an option's
 * value. The parser takes the first line as the description, strips the program path from the
 * usage, and splits the Positionals, Options and Subcommands sections into entries of names, value
 * and description, joining a description pushed to the next line. Everything after the last
 * section becomes the footer.
 */
#include "help/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenario::help {
namespace {

// A help text as CLI11 lays it out: a long option name pushes its
// description to the next line, the footer has two paragraphs.
constexpr const char* kRenderHelp =
    "Draw a compiled scenario\n"
    "Usage: /usr/bin/scenario render [OPTIONS] SCENARIO FILE...\n"
    "\n"
    "Positionals:\n"
    "  SCENARIO TEXT REQUIRED      Scenario name\n"
    "  FILE TEXT:SCENARIO_FILE ... REQUIRED\n"
    "                              Scenario files\n"
    "\n"
    "Options:\n"
    "  -h,--help                   Print this help message and exit\n"
    "  --width INT:INT in [480 - 8000]=1600\n"
    "                              Width in pixels\n"
    "  --strict                    Treat warnings as errors\n"
    "\n"
    "Reads the binary files in DIR\n"
    "and draws them.\n"
    "\n"
    "  An indented line of the footer\n";

TEST(HelpText, ReadsEachPartOfCli11sLayout) {
  const HelpText help = parse_help(kRenderHelp);
  EXPECT_EQ(help.description, "Draw a compiled scenario");
  // "/usr/bin/scenario " is dropped, so the usage begins at the command's name.
  EXPECT_EQ(help.usage, "render [OPTIONS] SCENARIO FILE...");
  ASSERT_EQ(help.positionals.size(), 2u);
  EXPECT_EQ(help.positionals[1].names, std::vector<std::string>{"FILE"});
  // The value is everything between the name and the description, "..." and REQUIRED included.
  EXPECT_EQ(help.positionals[1].value, "TEXT:SCENARIO_FILE ... REQUIRED");
  EXPECT_EQ(help.positionals[1].description, "Scenario files");
  ASSERT_EQ(help.options.size(), 3u);
  // A comma separates a short name from a long one.
  EXPECT_EQ(help.options[0].names, (std::vector<std::string>{"-h", "--help"}));
  EXPECT_EQ(help.options[0].value, "");
  EXPECT_EQ(help.options[1].value, "INT:INT in [480 - 8000]=1600");
  EXPECT_EQ(help.options[1].description, "Width in pixels");
  EXPECT_EQ(help.options[2].description, "Treat warnings as errors");
  EXPECT_TRUE(help.commands.empty());
  // Footer lines keep their order, the empty line between paragraphs and their leading spaces.
  EXPECT_EQ(help.footer, (std::vector<std::string>{"Reads the binary files in DIR", "and draws them.", "",
                                                   "  An indented line of the footer"}));
}

TEST(HelpText, ReadsTheCommandsOfAProgram) {
  const HelpText help = parse_help(
      "scenario: tools\n"
      "Usage: scenario [OPTIONS] SUBCOMMAND\n"
      "\n"
      "Subcommands:\n"
      "  export                      Write the sources\n"
      "  check                       List every error\n"
      "\n");
  ASSERT_EQ(help.commands.size(), 2u);
  EXPECT_EQ(help.commands[1].names, std::vector<std::string>{"check"});
  EXPECT_EQ(help.commands[1].description, "List every error");
  // A help text ending at its last section has no footer, even with a trailing empty line.
  EXPECT_TRUE(help.footer.empty());
}

TEST(HelpText, TellsWhatAValueTakes) {
  const struct {
    const char* value;
    ValueKind kind;
    std::vector<std::string> choices;
  } cases[] = {
      {"", ValueKind::kNone, {}},
      {"auto|always|never", ValueKind::kChoice, {"auto", "always", "never"}},
      {"TEXT:a4|a3", ValueKind::kChoice, {"a4", "a3"}},
      {"TEXT:DIR:DIR", ValueKind::kDirectory, {}},
      {"TEXT:DIR=.", ValueKind::kDirectory, {}},
      {"INT:INT in [480 - 8000]=1600", ValueKind::kNumber, {}},
      {"UINT:INT in [1 - 65535]", ValueKind::kNumber, {}},
      {"FLOAT", ValueKind::kNumber, {}},
      {"TEXT:FILE.svg|FILE.png|FILE.pdf REQUIRED", ValueKind::kFile, {}},
      {"TEXT:SCENARIO_FILE ... REQUIRED", ValueKind::kFile, {}},
      {"TEXT=Dorvallo_Brisente", ValueKind::kFile, {}},
  };
  // A bar makes choices with or without a type in front ("TEXT:a4|a3"), but a value naming FILE is
  // a file despite its bars. A DIR value is a directory with or without a default, and the numeric
  // types are numbers whatever range follows.
  for (const auto& c : cases) {
    EXPECT_EQ(value_kind(c.value), c.kind) << c.value;
    if (c.kind == ValueKind::kChoice) {
      EXPECT_EQ(value_choices(c.value), c.choices) << c.value;
    }
  }
  // "..." marks an argument that takes many values.
  EXPECT_TRUE(takes_many("TEXT:SCENARIO_FILE ... REQUIRED"));
  EXPECT_FALSE(takes_many("TEXT REQUIRED"));
}

}  // namespace
}  // namespace scenario::help
