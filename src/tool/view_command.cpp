/*
 * Runs the view command. It reads the sources as check does, completes a copy of the scenario as
 * compile would, and writes an HTML page showing both together with their diagnostics. Without
 * --watch the page is written once, as version 0. With --watch, a local server serves the page and
 * a watch on the two sources remakes it after each save, with a rising version so the page can
 * reload itself. write_page prints the watch's notices, makes and writes the page, and ends with a
 * line giving the counts.
 */
#include "tool/view_command.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "compile/memorizza_percorso.h"
#include "compile/post_pass.h"
#include "io/path_text.h"
#include "io/replace_file.h"
#include "model/run_files.h"
#include "reader/memorizza_dati.h"
#include "tool/commands.h"
#include "tool/diagnostic.h"
#include "tool/diagnostic_list.h"
#include "tool/run_names.h"
#include "view/live_page.h"
#include "view/page.h"
#include "view/page_data.h"

namespace scenario::tool {
namespace {

// What a page holds besides itself, for the line the command ends with.
struct PageMade {
  // The HTML text of the page.
  std::string page;
  // Errors and warnings found, including the unlisted ones, for the closing summary line.
  ListCount count;
};

// check's list, each message as check prints it, and a last line for what
// it only counted.
std::vector<view::PageDiagnostic> page_diagnostics(const DiagnosticList& list, const std::string& dir,
                                                   ListCount& count) {
  std::vector<view::PageDiagnostic> shown;
  for (const Diagnostic& diagnostic : list.items) {
    // Each listed item adds one to the count that matches its severity.
    ++(diagnostic.severity == Severity::kError ? count.errors : count.warnings);
    shown.push_back({diagnostic.severity, diagnostic.site.file, diagnostic.site.line,
                     format_diagnostic(diagnostic, dir)});
  }
  // Items the list left out still count, so the totals include them.
  count.errors += list.unlisted_errors;
  count.warnings += list.unlisted_warnings;
  if (list.unlisted_errors + list.unlisted_warnings > 0) {
    shown.push_back({Severity::kWarning, {}, 0,
                     "... and " + counted(list.unlisted_errors, "more error") + " and " +
                         counted(list.unlisted_warnings, "more warning") + " not listed\n"});
  }
  return shown;
}

// Reads the sources as check does, keeping each record, and completes a
// copy of the scenario as compile would. What the watch itself has to say
// heads the page's list.
PageMade make_page(const RunFiles& files, const ViewRequest& request, uint64_t version,
                   const std::vector<std::string>& said) {
  // This read uses the trace option and keeps the records for the page.
  ReadOptions options = tool_reading(stored_name(request.scenario), stored_name(request.train), kWithTrace);
  options.keep_records = true;
  ReadResult read = memorizza_dati(files, options, SourcePolicy::kKeep);
  // The copy is taken before post_pass, so read.scenario stays as the readers left it and the page
  // gets both states.
  RouteModel completed = read.scenario;
  post_pass(completed);
  const bool read_cleanly = read.report.error_code() == 0;
  // Compiler checks run only after a clean read; after read errors the page lists the readers'
  // diagnostics alone.
  const std::vector<Diagnostic> compiler =
      read_cleanly ? compiler_checks(read.scenario, read.report) : std::vector<Diagnostic>{};
  DiagnosticList list = listed(read.report);
  list.items.insert(list.items.end(), compiler.begin(), compiler.end());
  PageMade made;
  view::PageInput input{request.scenario + " " + request.train, read.scenario, completed, read.report,
                        page_diagnostics(list, request.dir, made.count)};
  // Walking the notices backwards while inserting each one at the front leaves them at the head in
  // their original order: for notices A and B, B is inserted first, then A in front of it.
  for (auto at = said.rbegin(); at != said.rend(); ++at) {
    input.diagnostics.insert(input.diagnostics.begin(), {Severity::kError, {}, 0, "scenario view: " + *at + "\n"});
  }
  nlohmann::ordered_json data = view::page_data(input);
  data["version"] = version;
  made.page = view::page_html(data);
  return made;
}

std::string written_line(const std::filesystem::path& output, const ListCount& count) {
  const std::string counts = count.errors + count.warnings == 0 ? "no error, no warning"
                                                                 : counted(count.errors, "error") + ", " +
                                                                       counted(count.warnings, "warning");
  return "scenario view: wrote " + text_of_path(output) + " (" + counts + ")\n";
}

}  // namespace

int view(const ViewRequest& request) {
  if (names_refused("view", request.scenario, request.train)) return kBadCommandLine;
  // An empty --dir means the current directory.
  const std::filesystem::path dir = path_of_text(request.dir.empty() ? "." : request.dir);
  const RunFiles files = run_files(dir, request.scenario, request.train);
  // With no --output, the page goes to the run's own view page path.
  const std::filesystem::path output = request.output.empty() ? files.view_page : path_of_text(request.output);
  const auto write_page = [&](uint64_t version, std::vector<std::string> said) {
    for (const std::string& notice : said) std::cerr << "scenario view: " + notice + "\n";
    PageMade made = make_page(files, request, version, said);
    try {
      replace_file(output, made.page);
    } catch (const std::system_error& trouble) {
      // Without --watch, a failed write ends the command, and the handler below turns it into the
      // scenario error status.
      if (!request.watch) throw;
      // The server goes on with the page in memory; the next save tries again.
      said.push_back(std::string(trouble.what()) + "; the page is served, not written, until the next save");
      std::cerr << "scenario view: " + said.back() + "\n";
      // This second page is only returned, not written, and no summary line is printed for it.
      return make_page(files, request, version, said).page;
    }
    std::cerr << written_line(output, made.count);
    return std::move(made.page);
  };
  try {
    if (!request.watch) {
      write_page(0, {});
      return kSuccess;
    }
    view::PageServer server(request.port);
    // Only the two sources' file names inside dir are watched.
    SourceWatch watch(dir, {text_of_path(files.line_source.filename()), text_of_path(files.train_source.filename())});
    std::cerr << "scenario view: serving http://127.0.0.1:" << server.port()
              << "/ ; the page is made anew on every save of a source and reloads itself; Ctrl-C ends\n";
    // serve_live does not return; the std::system_error it throws when nothing is left to watch
    // lands in the handler below.
    view::serve_live(server, watch, write_page);
  } catch (const ProgramFault& fault) {
    report_internal_error("view", fault);
    return kInternalError;
  } catch (const std::system_error& trouble) {
    std::cerr << "scenario view: " << trouble.what() << "\n";
    return kScenarioError;
  }
}

}  // namespace scenario::tool
