#pragma once
// The primary network's main-thread dispatcher: game code hands it work that must run on the
// main thread, and it runs that work in the next frame update.

#include <functional>

namespace engine {

class AdMainThreadDispatcher {
 public:
  static void RunOnMainThread(std::function<void()> action);
};

}  // namespace engine
