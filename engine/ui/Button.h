#pragma once
// A button: a press released over it clicks it, when it is interactable. Clicks play the
// click sound (the audio layer sets one for all buttons, or a button its own) and then
// call the listeners in order.

#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<>& OnClick() { return onClick_; }
  // Clicks as a tap would (scene code and the autoplay driver press buttons this way).
  void Press();

  // The sound every button plays when clicked, unless it has one of its own.
  static void DefaultClickSound(std::function<void()> sound);
  void ClickSound(std::function<void()> sound) { clickSound_ = std::move(sound); }

  bool TakesPress() const override { return true; }
  void OnPointerClick(const PointerEvent& event) override;

 private:
  UiEvent<> onClick_;
  std::function<void()> clickSound_;
};

}  // namespace engine
