#include <windows.h>

#include <array>
#include <memory>
#include <system_error>

#include "view/live_page.h"

namespace scenario::view {
namespace {

// An editor's save is often a few events in a row (a new file, a rename):
// the page is made once they have settled for this long.
constexpr DWORD kSettleMs = 80;

HANDLE handle_of(std::intptr_t waitable) { return reinterpret_cast<HANDLE>(waitable); }

}  // namespace

void serve_live(PageServer& server, SourceWatch& watch, const PageMaker& make_page) {
  uint64_t version = 1;
  auto page = std::make_shared<const std::string>(make_page(version, {}));
  const std::array<HANDLE, 2> waiting = {handle_of(server.waitable()), handle_of(watch.waitable())};
  for (;;) {
    const DWORD ready = WaitForMultipleObjects(static_cast<DWORD>(waiting.size()), waiting.data(), FALSE, INFINITE);
    if (ready == WAIT_FAILED) {
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "cannot wait for the sources");
    }
    if (ready == WAIT_OBJECT_0 + 1) {
      bool saved = watch.saved();
      while (WaitForSingleObject(waiting[1], kSettleMs) == WAIT_OBJECT_0) saved = watch.saved() || saved;
      const std::vector<std::string> notices = watch.notices();
      if (saved || !notices.empty()) page = std::make_shared<const std::string>(make_page(++version, notices));
    }
    if (WaitForSingleObject(waiting[0], 0) == WAIT_OBJECT_0) server.answer(page, version);
  }
}

}  // namespace scenario::view
