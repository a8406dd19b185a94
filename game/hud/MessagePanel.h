#pragma once
// One pop-up message panel of the gameplay scene (pick-up, drop-off or cash): fills its texts
// from a message record, shows or hides its button, pops in and out, and runs the record's
// completion action once, on the button press or near the end of its hide.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopAnimator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSprite.h"
#include "game/hud/DailogButton.h"
#include "game/hud/MessegeType.h"

namespace game {

class MessagePanel : public engine::Component {
 public:
  // A message as callers hand it over; copied on every hand-over.
  struct MessegeData {
    game::MessegeType messegeType = game::MessegeType::None;
    std::string TitleMessege;
    std::string Messege;
    // None leaves the panel's value line as it is.
    std::optional<std::string> ValueMessge;
    std::string BtnText;
    // May be empty: the panel then keeps the action it already holds.
    std::function<void()> OnClickCallBack;
    bool isButtonShow = false;

    void SetAction(std::function<void()> OnClick, bool isButtonActive) {
      OnClickCallBack = std::move(OnClick);
      isButtonShow = isButtonActive;
    }
  };

  void ShowMessageDialog(MessegeData messegeData);
  // Bound to the panel's button.
  void ButtonClickEvent();
  // Waits, pops out, runs the pending action, then hides the panel.
  engine::Routine AutoDestroyAfter(float delay);
  void Anim(bool isShow);

  // Subscribers of the button event (nothing here raises it).
  engine::UiEvent<>& OnClick() { return _OnClick_; }

  void MessageText(std::string value) { _message = std::move(value); }
  void TitleText(std::string value) { _titleMessege = std::move(value); }
  void ValueText(std::string value) { _valueMessge = std::move(value); }
  void BtnText(std::string value) { _btn = std::move(value); }
  engine::Button* ButtonToInactive() const { return _button.Get(); }
  void ButtonToInactive(engine::Button* button) { _button = button; }

  bool HasPendingAction() const { return static_cast<bool>(OnCompleteCallback); }

  void OnEnable() override;

  // Wired by the scene builder.
  engine::Ref<engine::Text> _messgeTitleTextView;
  engine::Ref<engine::Text> _messgeTextView;
  engine::Ref<engine::Text> _ValueTextView_;
  engine::Ref<engine::Text> _messgeBtnTextView;
  engine::Ref<engine::Image> ImageToShowView;
  engine::UiSprite ImageToShow;
  engine::Ref<engine::PopAnimator> animator;

 private:
  // Runs the held completion action once, forgetting it first.
  void RunPendingAction();

  std::string _titleMessege;
  std::string _messege;
  std::string _valueMessge;
  std::string _btn;

 public:
  engine::Ref<engine::Button> _button;

 private:
  std::string _message;
  std::function<void()> OnCompleteCallback;
  std::function<void()> OnhideCallBack;
  engine::UiEvent<> _OnClick_;
};

}  // namespace game
