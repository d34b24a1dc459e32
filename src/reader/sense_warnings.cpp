/*
 * Finds record values that the reader accepts but that probably mean something other than what was
 * written, and warns about each under a short name. Most checks return at once unless
 * record.context.explain is set. warn_repeated_row and warn_time_order keep state in ReaderState
 * from one record to the next. Slowdowns are only collected while records are read
 * (note_slowdown). warn_slowdown_speeds then compares them at the end, once every cell holds its
 * line speed.
 */
#include "reader/sense_warnings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "format/cell_kinds.h"
#include "format/scenario_format.h"
#include "model/numeric.h"
#include "model/windows1252.h"
#include "reader/gradients_tunnels.h"
#include "reader/plan_trace.h"
#include "reader/warnings.h"

namespace scenario {
namespace {

constexpr std::string_view kCurveWord = "curva";
constexpr char kLeftLetter = 's';
constexpr char kRightLetter = 'd';
// A station timed earlier than the one before it is warned only when the step back is at most this
// long. A longer step is taken as passing midnight.
constexpr int64_t kHalfDay = 12 * kSecondsPerHour;

std::string ordinal(int n) {
  const int last = n % 10;
  // Numbers ending in 11, 12 or 13 take "th". For example, 12 gives "12th", 22 gives "22nd" and
  // 113 gives "113th".
  const bool teen = n % 100 >= 11 && n % 100 <= 13;
  const char* suffix = teen || last == 0 || last > 3 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
  return std::to_string(n) + suffix;
}

std::string metres(int64_t value) { return std::to_string(value) + " m"; }

// "a signal": what stands in a cell, as a message names it.
std::string object_in(const Cell& cell) {
  const std::optional<CellKindName> name = cell_kind_name(cell.kind);
  // A kind with no known prose name is shown by its number.
  return name ? std::string(name->prose) : "an object of kind " + std::to_string(cell.kind);
}

// "curvas4" and "curvad4": the word, a side letter and a class digit, in any
// letter case, blanks aside.
bool is_plain_curve_keyword(std::string_view keyword) {
  std::string rest = ascii_lower(keyword);
  const size_t word = rest.find(kCurveWord);
  // Only the first occurrence of the word is removed. For example, "Curva S 4" lowers to "curva s
  // 4", loses "curva", loses its blanks, and ends as "s4", which passes.
  if (word != std::string::npos) rest.erase(word, kCurveWord.size());
  std::erase_if(rest, [](char c) { return c == ' ' || c == '\t'; });
  // Exactly a side letter followed by a class digit must remain. Any other letters, or a second
  // digit, make the keyword not plain.
  return rest.size() == 2 && (rest[0] == kLeftLetter || rest[0] == kRightLetter) && rest[1] >= '1' && rest[1] <= '6';
}

void warn_curve_keyword(Record& record) {
  const std::string& keyword = record.token.text();
  const CurveKeyword curve = read_curve_keyword(keyword);
  // A keyword read with class 0 is not warned here, and neither is one already in the plain form.
  // Only a keyword that reads as a curve but is spelled otherwise is warned, and the message
  // suggests the plain spelling with the same digit.
  if (curve.curve_class == 0 || is_plain_curve_keyword(keyword)) return;
  const std::string digit = std::to_string(curve.curve_class);
  warn(record, record.keyword, "curve-keyword",
       "curve keyword " + quoted(keyword) + " reads as a " + (curve.to_left ? "left" : "right") + " curve of class " +
           digit + ": an \"s\" anywhere makes a curve turn left and the first of the digits 1 to 6 gives its class; "
           "write \"curvas" + digit + "\" for a left curve or \"curvad" + digit + "\" for a right one");
}

// The line speed of the cell a position lies in, km/h; 0 where none is known.
int32_t line_speed_at(const RouteModel& model, int32_t position) {
  // Rounds half to even to the nearest cell. With the 50 m cells the messages name, 75 m gives
  // 1.5, which rounds to cell 2, and 125 m gives 2.5, which also rounds to cell 2.
  const int64_t cell = round_half_even(position / double{kCellLength});
  // Positions off the grid report 0, which callers treat as an unknown speed.
  if (cell < 0 || cell >= static_cast<int64_t>(model.cells.size())) return 0;
  return decode_speed_limit(model.cells[static_cast<size_t>(cell)].speed_limit);
}

std::string slowdown_at(const SlowdownSeen& slowdown) { return "slowdown at " + metres(slowdown.x); }

}  // namespace

// Called for a comment field past the limit. With a limit of 3, the message calls it the "4th".
// This warns even without explain.
void warn_comment_limit(Record& record, CommentRule comments) {
  warn(record, record.keyword, "comment-limit",
       quoted(record.token.text()) + " is the " + ordinal(comments.limit + 1) +
           " comment field in a row, and at most " +
           std::to_string(comments.limit) +
           " in a row are skipped here: it is read as a record (an empty line between comments starts the count "
           "again)");
}

void warn_repeated_row(Record& record) {
  if (!record.context.explain) return;
  std::vector<RowSeen>& seen = record.state.rows_seen;
  const auto earlier =
      std::find_if(seen.begin(), seen.end(), [&](const RowSeen& row) { return row.test == record.test; });
  if (earlier == seen.end()) {
    seen.push_back({record.test, record.keyword.line});
    return;
  }
  warn(record, record.keyword, "repeated-row",
       quoted(record.token.text()) + " is given again: this row replaces the one on line " +
           std::to_string(earlier->line));
  // The entry moves to this line, so a third repeat names this line rather than the first one.
  earlier->line = record.keyword.line;
}

void warn_reserved_cell(Record& record, const Cell& before, const Cell& now) {
  // Warns only when the record changed the cell to a different, non-free kind and both p1 and p2
  // are still zero afterwards.
  if (is_free(now) || now.kind == before.kind || now.p1 != 0 || now.p2 != 0) return;
  warn(record, record.keyword, "reserved-cell",
       "this record puts " + object_in(now) + " into cell 1 (50 to 100 m), whose first two values the compiler "
       "fills with its fixed mark and the competition code: the object loses them; place objects from 50 m on, "
       "speed reduction points from 100 m");
}

void warn_curve(Record& record, const Number& start, const Number& length) {
  if (!record.context.explain) return;
  warn_curve_keyword(record);
  // A length of 0 or below gets the empty-curve warning. A positive length gets only the keyword
  // check.
  if (length.value > 0) return;
  warn(record, length.site, "empty-curve",
       "curve at " + metres(start.value) + " has length " + metres(length.value) + ": it bends nothing");
}

void warn_open_air_tunnel(Record& record, int32_t inizio, int32_t fine, const Number& tipo) {
  if (!record.context.explain) return;
  const TunnelCells cells = tunnel_cells(inizio, fine);
  // An empty cell range is not warned. Otherwise only the first cell's tunnel value decides
  // whether the tunnel was stored as open air.
  if (cells.last < cells.first || cell_at(record.model, cells.first).tunnel != 0) return;
  warn(record, tipo.site, "open-air-tunnel",
       "tunnel from " + metres(inizio) + " to " + metres(fine) + " is stored as kind 0, open air (its kind reads " +
           std::to_string(tipo.value) +
           "): none of its cells shows a tunnel; tunnel kinds are 1 to 10, or 11 to 20 with markers");
}

void note_slowdown(Record& record, const SlowdownRecord& slowdown, FieldSite speed) {
  if (!record.context.explain) return;
  // The speed field's site is kept, so the end check can point at the speed even though the record
  // is gone by then.
  record.state.slowdowns.push_back({slowdown.x, slowdown.v, slowdown.l, speed});
}

void warn_slowdown_speeds(ReaderContext& context, const FieldReader& reader, const RouteModel& model) {
  for (const SlowdownSeen& slowdown : context.state.slowdowns) {
    const int32_t line_speed = line_speed_at(model, slowdown.x);
    // A slowdown is skipped when the line speed is unknown (0) or when its speed does not exceed
    // the line speed.
    if (line_speed == 0 || slowdown.v <= line_speed) continue;
    const std::string limit = "the line speed there is " + std::to_string(line_speed) + " km/h";
    // A positive length that would itself fit under the line speed suggests the two fields were
    // swapped. With a line speed of 100, v 500 and l 80 warn as swapped, while v 120 and l 400
    // warn as fast-slowdown.
    if (slowdown.l > 0 && slowdown.l <= line_speed) {
      warn_at(context, reader, slowdown.speed_site, "swapped-slowdown",
              slowdown_at(slowdown) + ": speed " + std::to_string(slowdown.v) + " km/h and length " +
                  metres(slowdown.l) + " look swapped (" + limit +
                  "); the record reads start, speed, length");
    } else {
      warn_at(context, reader, slowdown.speed_site, "fast-slowdown",
              slowdown_at(slowdown) + " allows " + std::to_string(slowdown.v) + " km/h, but " + limit +
                  ": it slows nothing");
    }
  }
}

void warn_time_order(Record& record, int32_t row, FieldSite hour) {
  if (!record.context.explain) return;
  const Entry& station = record.model.entries[static_cast<size_t>(row)];
  // Only stations with a nonzero long4 time take part. Untimed stations neither warn nor become
  // the previous station.
  if (station.long4 == 0) return;
  ReaderState& state = record.state;
  const int32_t previous_row = state.last_timed_station;
  state.last_timed_station = row;
  // The previous site is taken out for the message while this field's site is stored. Both are
  // updated before any check, so every timed station becomes the next one's reference.
  const FieldSite previous_site = std::exchange(state.last_timed_site, hour);
  // A previous row that is not positive, or that lies at or after this row, gives no comparison.
  // Stations written out of row order are therefore not warned.
  if (previous_row <= 0 || previous_row >= row) return;
  const Entry& previous = record.model.entries[static_cast<size_t>(previous_row)];
  const int64_t back = int64_t{previous.long4} - station.long4;
  // With 10:00 before 09:30, the step back is 1800 s and warns. With 23:50 before 00:10, the step
  // back is 85200 s, which is over half a day, so it is taken as past midnight and not warned.
  if (back <= 0 || back > kHalfDay) return;
  warn(record, hour, "time-backwards",
       "station " + quoted(station.text) + " is timed " + time_of_day_text(station.long4) + ", before " +
           time_of_day_text(previous.long4) + " at " + quoted(previous.text) + " on line " +
           std::to_string(previous_site.line) + ", the station before it on the route");
}

// stop is a cell index. The message turns it into metres: stop × cell length up to the next cell.
void warn_displaced(Record& record, FieldSite position, const Entry& station, int64_t stop) {
  if (!record.context.explain) return;
  const Cell& cell = cell_at(record.model, stop);
  if (is_free(cell)) return;
  // Speed and text boards get different advice from other objects.
  const bool board = cell.kind == kSpeedBoard || cell.kind == kTextBoard;
  warn(record, position, "displaced-object",
       "the stop mark of station " + quoted(station.text) + " goes into cell " + std::to_string(stop) + " (" +
           metres(stop * kCellLength) + " to " + metres((stop + 1) * kCellLength) + ") and replaces " +
           object_in(cell) + ", which is lost: " +
           (board ? "move the station or the board"
                  : "write the stations before the other records, and such a clash is refused instead"));
}

}  // namespace scenario
