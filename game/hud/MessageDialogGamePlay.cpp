/*
 * Registers one dialog per scene and passes each message to the panel chosen by its type. The
 * record and the count are updated before the panel is looked up, so a message without a panel
 * still shows in LastMessegeData and MessageCount.
 */
#include "game/hud/MessageDialogGamePlay.h"

#include "engine/core/SceneObject.h"

namespace game {

engine::Ref<MessageDialogGamePlay> MessageDialogGamePlay::_instance;

void MessageDialogGamePlay::OnCreate() {
  if (_instance && _instance.Get() != this) {
    Object().Destroy();
    return;
  }
  _instance = this;
}

MessagePanel* MessageDialogGamePlay::PanelFor(game::MessegeType type) const {
  switch (type) {
    case game::MessegeType::PickInfo:
      return _pickPanel.Get();
    case game::MessegeType::DropInfo:
      return _dropPanel.Get();
    case game::MessegeType::JobComplete:
      // The dialog's own _messegeType decides here, not the message's: while it is CashConsumed, a
      // JobComplete message gets no panel.
      return _messegeType == game::MessegeType::CashConsumed ? nullptr : _cashPanel.Get();
    default:
      return nullptr;
  }
}

void MessageDialogGamePlay::ShowMessageDialog(MessagePanel::MessegeData messegeData,
                                              bool isAutoDestroy) {
  _messegeData = messegeData;
  ++_messageCount;
  MessagePanel* panel = PanelFor(messegeData.messegeType);
  if (panel == nullptr) return;
  panel->ShowMessageDialog(std::move(messegeData));
  // The dialog owns the automatic hide, so it runs on whatever the panel does meanwhile.
  if (isAutoDestroy) StartRoutine(panel->AutoDestroyAfter(3.0f));
}

void MessageDialogGamePlay::HideMessegeBox() { Object().SetActive(false); }

}  // namespace game
