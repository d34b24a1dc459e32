/*
 * Tests format_diagnostic and summary_line by building Diagnostic values with small helpers and
 * comparing the whole formatted text, byte for byte, with an expected string. site_at, at,
 * error_at, warning_at and with_note stack on one another: a file site gets a line, column and
 * echoed source line, is wrapped in a Diagnostic of some severity, and may get note sites
 * appended. Each test holds a table of rows and one loop, and every failing row is named by its
 * description.
 */
#include "tool/diagnostic.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

#include "model/error_codes.h"
#include "tool/diagnostic_list.h"

namespace scenario::tool {
namespace {

// A file in a directory as the system spells the path: d/S_linea.txt on
// POSIX, d\\S_linea.txt on Windows.
std::string in_dir(const char* dir, const char* file) { return (std::filesystem::path(dir) / file).string(); }

// Built once with the system's separator, so the expected strings of the rows whose directory is
// "d" match on POSIX and on Windows alike.
const std::string kInD = in_dir("d", "S_linea.txt");

// A site whose excerpt is its whole source line.
ErrorSite site_at(std::string file, int line, int column, std::string source_line, std::string detail) {
  // Starts from a site that names only a file and a detail. Rows that keep line and column at 0
  // expect output naming just the file, with no echo and no caret.
  ErrorSite site = file_site(std::move(file), std::move(detail));
  site.line = line;
  site.column = column;
  site.excerpt.text = std::move(source_line);
  return site;
}

// Fields are given in the Diagnostic's order: severity, code, name, then the site.
Diagnostic at(Severity severity, int32_t code, std::string name, std::string file, int line, int column,
              std::string source_line, std::string detail) {
  return {severity, code, std::move(name),
          site_at(std::move(file), line, column, std::move(source_line), std::move(detail))};
}

// The name is left empty: the expected strings tag errors by their number, such as [E16], and an
// error with code 0 gets no tag at all.
Diagnostic error_at(int32_t code, std::string file, int line, int column, std::string source_line,
                    std::string detail) {
  return at(Severity::kError, code, {}, std::move(file), line, column, std::move(source_line), std::move(detail));
}

// Takes the diagnostic by value and returns it with one more note. Notes are expected after their
// error, each with its own place, echo and caret.
Diagnostic with_note(Diagnostic diagnostic, ErrorSite note) {
  diagnostic.notes.push_back(std::move(note));
  return diagnostic;
}

// Code 0 because a warning is tagged by its name, as in [speed-rounded], not by a number.
Diagnostic warning_at(std::string name, std::string file, int line, int column, std::string source_line,
                      std::string detail) {
  return at(Severity::kWarning, 0, std::move(name), std::move(file), line, column, std::move(source_line),
            std::move(detail));
}

// The signal refused on a station's stop mark, and the station that put it
// there.
Diagnostic signal_on_stop_mark() {
  // Column 10 falls on the "1" of 10500 ("segnale," is eight bytes, then a space), so the expected
  // caret line is nine spaces and a caret.
  return with_note(error_at(kSignalCellTaken, "S_T-.txt", 5, 10, "segnale, 10500, 1, 3", "cell 211 is taken"),
                   site_at("S_T-.txt", 3, 11, "stazione, 10300, 12, 600", "the station put its stop mark there"));
}

// dir is passed to format_diagnostic and put before the file's name exactly as given, so "routes/"
// keeps its slash; an empty dir leaves the name bare.
struct Case {
  const char* what;
  Diagnostic diagnostic;
  std::string dir;
  std::string expected;
};

// The caret is preceded by column minus one characters: spaces, or the tabs the source line had
// there. An escape such as \x1b shifts the caret by its extra width.
TEST(FormatDiagnostic, EditorsCanJumpToTheFieldAtFault) {
  const Case cases[] = {
      {"path, line, column and a caret under the field",
       error_at(kSignalCellTaken, "Dorvallo_Brisente_47302-.txt", 57, 10,
                "segnale,   10500,   1, 3, 0,  0, 0,    0,  0,0,0, 0",
                "signal at 10500 m: cell 211 already holds a station stop mark"),
       "",
       "Dorvallo_Brisente_47302-.txt:57:10: error: signal at 10500 m: cell 211 already holds a station stop "
       "mark [E16]\n"
       "segnale,   10500,   1, 3, 0,  0, 0,    0,  0,0,0, 0\n"
       "         ^\n"},
      {"the directory as the author gave it",
       error_at(kRunFailure, "S_linea.txt", 3, 1, "x", "bad"), "routes/",
       "routes/S_linea.txt:3:1: error: bad [E25]\nx\n^\n"},
      {"tabs before the field stay tabs so the caret lines up",
       error_at(kRunFailure, "f.txt", 2, 3, "\t\tx", "bad"), "", "f.txt:2:3: error: bad [E25]\n\t\tx\n\t\t^\n"},
      {"without a line only the file is named",
       error_at(kNoLineSource, "S_linea.txt", 0, 0, "", "the line source does not exist"), "d",
       kInD + ": error: the line source does not exist [E101]\n"},
      {"without a file only the number",
       error_at(kMarkTaken, "", 0, 0, "", "reserved mark taken"), "d", "error: reserved mark taken [E1250]\n"},
      {"a warning carries its name",
       at(Severity::kWarning, 0, "unknown-record", "S_T-.txt", 4, 1, "segnlae, 100", "no record begins with \"segnlae\""),
       "",
       "S_T-.txt:4:1: warning: no record begins with \"segnlae\" [unknown-record]\nsegnlae, 100\n^\n"},
      {"an error without a number",
       error_at(0, "S_linea.txt", 5, 30, std::string(29, ' ') + "x", "text too long"), "",
       "S_linea.txt:5:30: error: text too long\n" + std::string(29, ' ') + "x\n" + std::string(29, ' ') + "^\n"},
      {"Windows-1252 bytes are shown in UTF-8, one column each",
       error_at(kRunFailure, "f.txt", 1, 5, "\xB0" "C, x", "bad"), "", "f.txt:1:5: error: bad [E25]\n\u00B0C, x\n    ^\n"},
      {"control bytes are escaped and the caret moves past the escape",
       error_at(kRunFailure, "f.txt", 1, 3, "\x1b" "[31m,x", "bad"), "", "f.txt:1:3: error: bad [E25]\n\\x1b[31m,x\n     ^\n"},
      {"a caret just past the end of the line",
       error_at(kRunFailure, "f.txt", 1, 4, "abc", "bad"), "", "f.txt:1:4: error: bad [E25]\nabc\n   ^\n"},
      {"a note after its error, with its own line and caret", signal_on_stop_mark(), "r",
       in_dir("r", "S_T-.txt") + ":5:10: error: cell 211 is taken [E16]\nsegnale, 10500, 1, 3\n         ^\n" +
           in_dir("r", "S_T-.txt") + ":3:11: note: the station put its stop mark there\nstazione, 10300, 12, 600\n          ^\n"},
      {"a note about a whole file",
       with_note(warning_at("no-general-heading", "S_T-.txt", 0, 0, "", "no heading"),
                 file_site("S_linea.txt", "the line source was read")),
       "", "S_T-.txt: warning: no heading [no-general-heading]\nS_linea.txt: note: the line source was read\n"},
  };
  // c.what is streamed into the failure message so that the row at fault is named.
  for (const Case& c : cases) EXPECT_EQ(format_diagnostic(c.diagnostic, c.dir), c.expected) << c.what;
}

// The form gcc's problem matchers and Vim's errorformat read, one line a
// kind: "PATH:LINE:COL: KIND: message [TAG]".
TEST(FormatDiagnostic, EachKindInTheFormOfGcc) {
  const Case cases[] = {
      {"an error, tagged with its number", error_at(kStationOffGrid, "S_T-.txt", 2, 11, "stazione, 10025", "off"), "",
       "S_T-.txt:2:11: error: off [E8]\nstazione, 10025\n          ^\n"},
      {"a warning, tagged with its name", warning_at("speed-rounded", "S_T-.txt", 2, 14, "velocita, 0, 93", "93"), "",
       "S_T-.txt:2:14: warning: 93 [speed-rounded]\nvelocita, 0, 93\n             ^\n"},
      {"a note, untagged", signal_on_stop_mark(), "",
       "S_T-.txt:5:10: error: cell 211 is taken [E16]\nsegnale, 10500, 1, 3\n         ^\n"
       "S_T-.txt:3:11: note: the station put its stop mark there\nstazione, 10300, 12, 600\n          ^\n"},
      {"a whole file", error_at(kNoGeneralHeading, "S_linea.txt", 0, 0, "", "no heading"), "",
       "S_linea.txt: error: no heading [E102]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_diagnostic(c.diagnostic, c.dir), c.expected) << c.what;
}

// gcc's colours: the place in bold, the kind and its tag in bold red,
// magenta or cyan, the caret in bold green; the echo as it is.
TEST(FormatDiagnostic, InColourAsGccColoursItsOwn) {
  const Case cases[] = {
      {"an error", error_at(kStationOffGrid, "S_T-.txt", 2, 3, "x, y", "off"), "",
       "\x1b[01mS_T-.txt:2:3:\x1b[m \x1b[01;31merror:\x1b[m off [\x1b[01;31mE8\x1b[m]\nx, y\n  \x1b[01;32m^\x1b[m\n"},
      {"a warning", warning_at("late-time", "S_T-.txt", 2, 1, "x", "late"), "",
       "\x1b[01mS_T-.txt:2:1:\x1b[m \x1b[01;35mwarning:\x1b[m late [\x1b[01;35mlate-time\x1b[m]\nx\n"
       "\x1b[01;32m^\x1b[m\n"},
      {"a note", with_note(error_at(0, "", 0, 0, "", "taken"), file_site("S_linea.txt", "here")), "",
       "\x1b[01;31merror:\x1b[m taken\n\x1b[01mS_linea.txt:\x1b[m \x1b[01;36mnote:\x1b[m here\n"},
      {"a whole file", error_at(kNoLineSource, "S_linea.txt", 0, 0, "", "missing"), "d",
       "\x1b[01m" + kInD + ":\x1b[m \x1b[01;31merror:\x1b[m missing [\x1b[01;31mE101\x1b[m]\n"},
  };
  // The third argument asks for colour. Only the place, the kind, the tag and the caret are
  // wrapped in escapes; the echoed source line is not.
  for (const Case& c : cases) EXPECT_EQ(format_diagnostic(c.diagnostic, c.dir, true), c.expected) << c.what;
}

// A count of zero is left out, a count of one takes no plural "s", and two zeros give an empty
// string with no newline.
TEST(SummaryLine, CountsOnlyWhatTheListHeld) {
  const struct {
    tool::ListCount count;
    std::string expected;
  } cases[] = {
      {{0, 0}, ""},
      {{1, 0}, "1 error\n"},
      {{2, 0}, "2 errors\n"},
      {{0, 1}, "1 warning\n"},
      {{0, 3}, "3 warnings\n"},
      {{1, 1}, "1 error, 1 warning\n"},
      {{2, 3}, "2 errors, 3 warnings\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(summary_line(c.count), c.expected) << c.count.errors << " " << c.count.warnings;
  }
}

// A line of a million digits is cut around the caret to about 160 columns,
// and so is a long message.
TEST(FormatDiagnostic, NoSourceLineMakesALongMessage) {
  // About a million bytes of digits, with column 500000 deep inside them, and a 5000-byte detail:
  // both must be cut for the whole text to stay under 800 bytes.
  const std::string digits(1000000, '7');
  const std::string line = "lunghezza percorso, " + digits;
  const std::string text =
      format_diagnostic(error_at(kRunFailure, "S_linea.txt", 2, 500000, line, std::string(5000, 'd')), "");
  EXPECT_LT(text.size(), 800u);
  // echo is where the second line, the echoed source, begins; caret_line is where the third line
  // begins.
  const size_t echo = text.find('\n') + 1;
  const size_t caret_line = text.find('\n', echo) + 1;
  // Dots at the start of the echo show it was cut on the left; the three bytes before the echo's
  // newline show it was cut on the right as well.
  EXPECT_EQ(text.substr(echo, 3), "...");
  EXPECT_EQ(text.substr(caret_line - 4, 3), "...");
  // The caret's offset in its own line equals its offset in the echo, so the byte above it must be
  // one of the digits.
  const size_t caret = text.find('^', caret_line) - caret_line;
  EXPECT_EQ(text[echo + caret], '7');
  // The distance from the last newline but one to the end counts that newline, caret spaces, the
  // caret and the final newline, which is caret + 3. So the caret line is the last line of the
  // text.
  EXPECT_EQ(text.size() - text.rfind('\n', text.size() - 2), caret + 3);  // the caret ends the message

  // Each BEL would grow when escaped, 1000 of them past 4000 bytes. Staying under 400 shows the
  // escaped echo is cut too, and no raw control byte gets through.
  const std::string controls(1000, '\x07');
  const std::string escaped = format_diagnostic(error_at(kRunFailure, "f.txt", 1, 1, controls, "bad"), "");
  EXPECT_LT(escaped.size(), 400u);
  EXPECT_EQ(escaped.find('\x07'), std::string::npos);
}

}  // namespace
}  // namespace scenario::tool
