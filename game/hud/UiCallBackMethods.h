#pragma once
// What the heads-up display tells the director. UIController names it as its nested
// UIController::UiCallBackMethods; it lives here so that the director can implement it
// without seeing the display whole.

namespace game {

class UiCallBackMethods {
 public:
  virtual ~UiCallBackMethods() = default;
  virtual void OnStartEngine() = 0;
  virtual void OnLevelFailedPanelShow() = 0;
  virtual void OnLevelPausePanelShow() = 0;
  // The player closed the opening instruction panel.
  virtual void OnHideInstruction() = 0;
  // The driving panel is back after a boarding or alighting sequence.
  virtual void OnGamePlayPanelShow() = 0;
};

}  // namespace game
