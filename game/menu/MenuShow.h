#pragma once
// Showing and hiding the menu's panels and notices, skipping the ones not wired.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace game::menu_detail {

inline void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}

// Any component's object: an image notice, a button.
template <typename T>
void Show(const engine::Ref<T>& component, bool shown) {
  if (T* target = component.Get()) target->Object().SetActive(shown);
}

// The object of a wired component, or null.
template <typename T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& component) {
  T* target = component.Get();
  return target != nullptr ? &target->Object() : nullptr;
}

inline void Usable(const engine::Ref<engine::Button>& button, bool usable) {
  if (engine::Button* target = button.Get()) target->Interactable(usable);
}

}  // namespace game::menu_detail
