#pragma once
// An ad object's event: listeners in the order they subscribed, each removable by the id it
// got. Listeners added or removed while the event is raised take effect from the next raise.

#include "engine/ui/UiEvent.h"

namespace engine {

template <typename... Args>
using AdEvent = UiEvent<Args...>;

}  // namespace engine
