#pragma once
// Helpers shared by the menu scene's builder files: wiring a control to a component that
// may be gone by the time it is pressed, and the showroom's spacing.

#include <functional>

#include "engine/core/Ref.h"

namespace game::menu_scene {

// Buses stand this far apart along +X in the showroom: far enough that the neighbours of
// the bus in view stay out of the garage's picture.
inline constexpr float kBusSpacing = 24.0f;
// The camera looks this far to the left of the bus in view, so that the bus stands in the
// screen's free part right of the detail card, between the browse arrows.
inline constexpr float kViewLeadLeft = 5.0f;

// The method's own parameter types may differ from the values kept (a const std::string& taking
// a kept std::string).
template <typename T, typename... Params, typename... Args>
std::function<void()> Call(T& target, void (T::*method)(Params...), Args... args) {
  engine::Ref<T> ref(target);
  return [ref, method, args...] {
    if (T* live = ref.Get()) (live->*method)(args...);
  };
}

}  // namespace game::menu_scene
