/*
 * Runs check once and then again after each save of either source. Each run sits between a begin
 * line and an end line on stderr. watch_check sets up the interrupt source and a SourceWatch on
 * the two source names in the directory, and runs the first check. It then gives wait_for_saves a
 * repeat of the same check, and that wait gives the exit status. saves_seen is the step
 * wait_for_saves takes when the watch wakes it.
 */
#include "tool/check_watch.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "io/path_text.h"
#include "io/source_watch.h"
#include "model/run_files.h"
#include "tool/commands.h"
#include "tool/diagnostic.h"
#include "tool/run_names.h"
#include "tool/save_waits.h"

namespace scenario::tool {
namespace {

// Each line goes out in one write, so that a reader of the pipe (an
// editor's problem matcher) never sees half of one.
void checked(const CheckRequest& request, const RunFiles& files) {
  std::cerr << std::string(kWatchBegins) + source_path(text_of_path(files.line_source.filename()), request.dir) + " and " +
                   source_path(text_of_path(files.train_source.filename()), request.dir) + "\n"
            << std::flush;
  // The check's own exit status goes into the end line, so a reader sees it for every pass while
  // the watch goes on.
  const int status = check(request);
  std::cerr << std::string(kWatchEnds) + std::to_string(status) + "; waiting for a save\n" << std::flush;
}

}  // namespace

std::optional<bool> saves_seen(SourceWatch& watch) {
  try {
    const bool saved = watch.saved();
    // The watch's notices are printed before the answer is returned, each in one write like the
    // begin and end lines.
    for (const std::string& notice : watch.notices()) std::cerr << "scenario check --watch: " + notice + "\n" << std::flush;
    return saved;
  } catch (const std::system_error& trouble) {
    std::cerr << "scenario check --watch: " << trouble.what() << "\n";
    // No answer means the watch cannot go on; wait_for_saves then ends it with an error status.
    return std::nullopt;
  }
}

int watch_check(const CheckRequest& request) {
  if (names_refused("check", request.scenario, request.train)) return kBadCommandLine;
  const std::string dir = request.dir.empty() ? "." : request.dir;
  const RunFiles files = run_files(path_of_text(dir), request.scenario, request.train);
  const Interrupts interrupts;
  if (interrupts.waitable() < 0) {
    std::cerr << "scenario check: cannot watch " << dir << ": " << std::strerror(errno) << "\n";
    return kBadCommandLine;
  }
  std::optional<SourceWatch> watch;
  try {
    watch.emplace(path_of_text(dir), std::vector{text_of_path(files.line_source.filename()), text_of_path(files.train_source.filename())});
  } catch (const std::system_error& trouble) {
    std::cerr << "scenario check: " << trouble.what() << "\n";
    return kBadCommandLine;
  }
  checked(request, files);
  return wait_for_saves(*watch, interrupts, [&] { checked(request, files); });
}

}  // namespace scenario::tool
