#include "help/manual_page.h"

#include <cctype>

namespace scenario::help {
namespace {

// Text as roff prints it: a backslash is roff's escape, a plain '-' may be
// set as a hyphen (and then an option cannot be searched for or copied),
// and a line that begins with '.' or '\'' is a request.
std::string escaped(std::string_view text) {
  std::string roff;
  if (text.starts_with('.') || text.starts_with('\'')) roff = "\\&";
  for (const char c : text) {
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-') {
      roff += "\\-";
    } else {
      roff += c;
    }
  }
  return roff;
}

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string bold(std::string_view text) { return "\\fB" + escaped(text) + "\\fR"; }

// A table of the help as a list of tagged paragraphs: the names in bold,
// separated by commas as the help shows them, the value in italics.
std::string section(std::string_view title, const std::vector<HelpEntry>& entries) {
  if (entries.empty()) return {};
  std::string roff = ".SH " + std::string(title) + "\n";
  for (const HelpEntry& entry : entries) {
    roff += ".TP\n";
    for (size_t i = 0; i < entry.names.size(); ++i) roff += (i == 0 ? "" : ",") + bold(entry.names[i]);
    if (!entry.value.empty()) roff += " \\fI" + escaped(entry.value) + "\\fR";
    roff += "\n" + escaped(entry.description) + "\n";
  }
  return roff;
}

std::string description(const HelpText& help) {
  std::string roff = ".SH DESCRIPTION\n" + escaped(help.description) + "\n";
  if (!help.footer.empty()) roff += ".PP\n";
  for (const std::string& line : help.footer) roff += line.empty() ? ".PP\n" : escaped(line) + "\n";
  return roff;
}

}  // namespace

std::string manual_page(std::string_view name, std::string_view version, const HelpText& help,
                        const std::vector<std::string>& see_also) {
  const std::string_view program = name.substr(0, name.find('-'));
  // No date in the header: the same program makes the same page.
  std::string roff = ".TH \"" + upper(name) + "\" \"1\" \"\" \"" + escaped(version) + "\" \"User Commands\"\n";
  roff += ".\\\" Made from the program's own --help when it is built: change the help, not this page.\n";
  // Options and file names are not to be broken or spread out.
  roff += ".nh\n.ad l\n";
  // The program's own description begins with its name ("scenario: start, ..."), which NAME says already.
  std::string_view summary = help.description;
  if (summary.starts_with(std::string(name) + ": ")) summary.remove_prefix(name.size() + 2);
  roff += ".SH NAME\n" + escaped(name) + " \\- " + escaped(summary) + "\n";
  roff += ".SH SYNOPSIS\n.B " + escaped(program) + "\n" + escaped(help.usage) + "\n";
  roff += description(help);
  roff += section("ARGUMENTS", help.positionals);
  roff += section("OPTIONS", help.options);
  roff += section("COMMANDS", help.commands);
  if (!see_also.empty()) {
    roff += ".SH SEE ALSO\n";
    for (size_t i = 0; i < see_also.size(); ++i) roff += (i == 0 ? "" : ",\n") + bold(see_also[i]) + "(1)";
    roff += "\n";
  }
  return roff;
}

}  // namespace scenario::help
