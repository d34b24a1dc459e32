#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/help_text.h"

namespace scenario::help {

// The roff of manual page `name`(1) (scenario, scenario-check) from the help
// text of its command, with the program's version line ("scenario 0.1.0") in
// its header and the pages in see_also under SEE ALSO. Every line of the
// help is on the page; nothing else is, besides the section titles and the
// references.
std::string manual_page(std::string_view name, std::string_view version, const HelpText& help,
                        const std::vector<std::string>& see_also);

}  // namespace scenario::help
