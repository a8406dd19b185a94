#pragma once
// The gameplay scene's single entry point for pop-up messages: callers hand it a message
// record and it routes the record by type to the pick-up, drop-off or cash panel. Each
// gameplay scene registers its own dialog; a second one in the same scene removes itself.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSprite.h"
#include "game/hud/MessagePanel.h"
#include "game/hud/MessegeType.h"

namespace game {

class MessageDialogGamePlay : public engine::Component {
 public:
  // The registered dialog of the current scene, or null.
  static MessageDialogGamePlay* Instance() { return _instance.Get(); }

  // isAutoDestroy: the panel starts hiding itself after 3 s.
  void ShowMessageDialog(MessagePanel::MessegeData messegeData, bool isAutoDestroy);
  void HideMessegeBox();

  game::MessegeType MessegeTypeValue() const { return _messegeType; }
  void MessegeTypeValue(game::MessegeType value) { _messegeType = value; }
  const MessagePanel::MessegeData& LastMessegeData() const { return _messegeData; }
  // How many messages were handed over so far: a watcher sees each new one, even a repeat.
  std::uint64_t MessageCount() const { return _messageCount; }
  // The panel a message of this type shows on, or null.
  MessagePanel* PanelFor(game::MessegeType type) const;

  const std::string& TitleText() const { return _titleText; }
  void TitleText(std::string value) { _titleText = std::move(value); }
  const std::string& MessageText() const { return _messageText; }
  void MessageText(std::string value) { _messageText = std::move(value); }
  const std::string& ValueText() const { return _valueText; }
  void ValueText(std::string value) { _valueText = std::move(value); }

  void OnCreate() override;

  // Wired by the scene builder.
  engine::Ref<MessagePanel> _cashPanel;
  engine::Ref<MessagePanel> _pickPanel;
  engine::Ref<MessagePanel> _dropPanel;
  engine::UiSprite _info, _warning, _cash, _levelComplete, _jobFailed, _levelFailed;

 private:
  // Empty once the registered dialog is destroyed, so the next scene registers its own.
  static engine::Ref<MessageDialogGamePlay> _instance;
  game::MessegeType _messegeType = game::MessegeType::None;
  MessagePanel::MessegeData _messegeData;
  std::uint64_t _messageCount = 0;
  std::string _titleText;
  std::string _messageText;
  std::string _valueText;
};

}  // namespace game
