/*
 * Starts each client on a detached thread while a shared counter stays under the limit.
 */
#include "view/client_threads.h"

#include <thread>
#include <utility>

namespace scenario::view {

bool ClientThreads::start(std::function<void()> serve) {
  // fetch_add reserves a slot atomically; the undo keeps the count exact when the limit is already
  // reached.
  if (running_->fetch_add(1) >= most_) {
    running_->fetch_sub(1);
    return false;
  }
  std::thread([running = running_, serve = std::move(serve)] {
    serve();
    running->fetch_sub(1);
  }).detach();
  return true;
}

}  // namespace scenario::view
