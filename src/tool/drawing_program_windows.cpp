#include <iostream>

#include "tool/commands.h"
#include "tool/diagnostic.h"
#include "tool/drawing_program.h"

namespace scenario::tool {

// The drawing library is built for Linux alone: this build says so, and
// points to the page, which draws the same route in any browser.
int hand_to_drawing_program(char** /*argv*/) {
  std::cerr << command_message("render",
                               "this Windows build does not draw; `scenario view SCENARIO TRAIN` writes a page that "
                               "shows the plan and the profile in a browser");
  return kBadCommandLine;  // a command this build lacks, as one it does not know
}

}  // namespace scenario::tool
