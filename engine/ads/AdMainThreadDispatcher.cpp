/*
 * Hands each action to AdRuntime::Post, moving it to avoid copying its captures.
 */
#include "engine/ads/AdMainThreadDispatcher.h"

#include <utility>

#include "engine/ads/AdRuntime.h"

namespace engine {

void AdMainThreadDispatcher::RunOnMainThread(std::function<void()> action) {
  AdRuntime::Post(std::move(action));
}

}  // namespace engine
