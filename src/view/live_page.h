#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/page_server.h"
#include "io/source_watch.h"

namespace scenario::view {

// Makes the page of the sources' version-th state (and writes it where it
// belongs), with what the watch has to say since the last (the directory
// gone, a source removed).
using PageMaker = std::function<std::string(uint64_t version, const std::vector<std::string>& notices)>;

// Serves the page and makes it anew after every save of a source, for ever:
// the page itself reloads when it sees the version change. Throws
// std::system_error when nothing is left to watch.
[[noreturn]] void serve_live(PageServer& server, SourceWatch& watch, const PageMaker& make_page);

}  // namespace scenario::view
