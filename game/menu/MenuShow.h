#pragma once
// Showing and hiding the menu's panels and notices, skipping the ones not wired.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game::menu_detail {

inline void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}

// Any component's object: an image notice, a button.
template <typename T>
void Show(const engine::Ref<T>& component, bool shown) {
  if (T* target = component.Get()) target->Object().SetActive(shown);
}

}  // namespace game::menu_detail
