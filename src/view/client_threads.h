#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace scenario::view {

// Serves clients on threads of their own, a few at once, so that a slow or
// idle client never holds another, nor the watch of the sources.
class ClientThreads {
 public:
  explicit ClientThreads(int most) : most_(most) {}

  // Runs serve on a thread of its own; false, running nothing, while the
  // most clients are being served.
  bool start(std::function<void()> serve);

 private:
  int most_;
  // Shared with the threads, which may outlive the server that started them.
  std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace scenario::view
