#include "game/hud/MessagePanel.h"

#include "engine/core/SceneObject.h"

namespace game {

void MessagePanel::ShowMessageDialog(MessegeData messegeData) {
  if (auto* title = _messgeTitleTextView.Get()) title->Content(messegeData.TitleMessege);
  if (auto* body = _messgeTextView.Get()) body->Content(messegeData.Messege);
  if (auto* value = _ValueTextView_.Get(); value != nullptr && messegeData.ValueMessge) {
    value->Content(*messegeData.ValueMessge);
  }
  if (auto* caption = _messgeBtnTextView.Get()) caption->Content(messegeData.BtnText);
  if (messegeData.OnClickCallBack) OnCompleteCallback = std::move(messegeData.OnClickCallBack);
  if (auto* button = _button.Get()) {
    button->Object().SetActive(messegeData.isButtonShow);
    button->Enabled(messegeData.isButtonShow);
  }
  // Popping in happens in OnEnable; a panel that is still up is only re-filled.
  Object().SetActive(true);
}

void MessagePanel::OnEnable() { Anim(true); }

void MessagePanel::Anim(bool isShow) {
  // The pop animator is part of every panel the builder makes; one left unwired only skips
  // the animation instead of bringing the game down.
  if (!animator) return;
  animator->SetTrigger(isShow ? engine::PopAnimator::kShowTrigger
                              : engine::PopAnimator::kHideTrigger);
}

void MessagePanel::RunPendingAction() {
  if (!OnCompleteCallback) return;
  std::function<void()> action = std::move(OnCompleteCallback);
  OnCompleteCallback = nullptr;
  action();
}

void MessagePanel::ButtonClickEvent() {
  RunPendingAction();
  StartRoutine(AutoDestroyAfter(0.1f));
}

engine::Routine MessagePanel::AutoDestroyAfter(float delay) {
  co_await engine::WaitSeconds{delay};
  Anim(false);
  co_await engine::WaitSeconds{1.0f};
  RunPendingAction();
  co_await engine::WaitSeconds{0.5f};
  Object().SetActive(false);
}

}  // namespace game
