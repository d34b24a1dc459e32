/*
 * Builds the closing line of a check that found no error. It gives both source names as the
 * diagnostics show them, a route summary of length and object counts, and the error and warning
 * counts.
 */
#include "tool/check_summary.h"

#include "io/path_text.h"
#include "render/route_facts.h"
#include "tool/diagnostic.h"

namespace scenario::tool {
namespace {

constexpr int32_t kMetresPerKm = 1000;

// Whole kilometres as they are, others to the metre: "12 km", "117.35 km".
std::string kilometres(int32_t metres) {
  // Integer division gives the whole kilometres; the remainder, in metres, decides whether a
  // fraction follows.
  std::string text = std::to_string(metres / kMetresPerKm);
  if (metres % kMetresPerKm != 0) {
    // Adding 1000 keeps the remainder's leading zeros. For 12050 m the remainder is 50, 1050
    // prints "1050" and drops its first digit to give "050", and the trailing zeros are trimmed to
    // "05", so the text is "12.05 km". For 117350 m it goes 1350, "350", "35".
    std::string fraction = std::to_string(kMetresPerKm + metres % kMetresPerKm).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += "." + fraction;
  }
  return text + " km";
}

}  // namespace

// The tunnel count comes from the model itself; every other count is the size of a list that
// route_objects gathers.
std::string route_summary(const RouteModel& model) {
  const RouteFacts facts = route_objects(model);
  return kilometres(facts.route_length) + ", " + counted(facts.stations.size(), "station") + ", " +
         counted(facts.signals.size(), "signal") + ", " + counted(facts.speed_boards.size(), "speed board") + ", " +
         counted(facts.indication_boards.size(), "indication board") + ", " +
         counted(static_cast<size_t>(model.tunnel_count), "tunnel") + ", " +
         counted(facts.slowdowns.size(), "slowdown");
}

std::string checked_line(const RunFiles& files, const std::string& dir, const std::string& route,
                         const ListCount& count) {
  return source_path(text_of_path(files.line_source.filename()), dir) + ", " +
         source_path(text_of_path(files.train_source.filename()), dir) + ": " + route + ": " +
         counted(count.errors, "error") + ", " + counted(count.warnings, "warning") + "\n";
}

}  // namespace scenario::tool
