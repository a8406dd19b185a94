#pragma once
// The main menu's simple message dialog: one text, one caption, and optionally a button
// elsewhere on the screen that cannot be used while the dialog is open.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class MessageDialogPanel : public engine::Component {
 public:
  // Opens (true) or closes (false) the dialog; callers set MessageText first.
  void ShowMessageDialog(bool isActive);

  void MessageText(std::string value) { _message = std::move(value); }
  void BtnText(std::string value) { _btn = std::move(value); }
  void ButtonToInactive(engine::Button* button) { _button = button; }

  // Wired by the scene builder: the dialog whose object opens and closes, and its texts.
  engine::Ref<MessageDialogPanel> _messageDialogPanel;
  engine::Ref<engine::Text> _messgeTextView;
  engine::Ref<engine::Text> _messgeBtnTextView;

 private:
  std::string _message;
  std::string _btn = "ok";
  engine::Ref<engine::Button> _button;
};

}  // namespace game
