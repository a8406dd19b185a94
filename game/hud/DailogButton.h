#pragma once
// A handler of a message panel's button: no arguments, no result.

#include <functional>

namespace game {

using DailogButton = std::function<void()>;

}  // namespace game
