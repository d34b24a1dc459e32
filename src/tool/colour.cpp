/*
 * Decides whether diagnostics are coloured: always, never, or, in auto mode, only when NO_COLOR is
 * unset or empty and the terminal takes colour.
 */
#include "tool/colour.h"

#include <cstdlib>

#include "tool/terminal.h"

namespace scenario::tool {
namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool colours_wanted(ColourMode mode) {
  switch (mode) {
    case ColourMode::kAlways: return true;
    case ColourMode::kNever: return false;
    case ColourMode::kAuto: return !set("NO_COLOR") && terminal_takes_colour();
  }
  return false;
}

}  // namespace scenario::tool
