/*
 * Opens or closes the dialog, writing its texts only on opening; the linked button is disabled on
 * opening and enabled again on closing.
 */
#include "game/hud/MessageDialogPanel.h"

#include "engine/core/SceneObject.h"

namespace game {

void MessageDialogPanel::ShowMessageDialog(bool isActive) {
  if (isActive) {
    if (auto* text = _messgeTextView.Get()) text->Content(_message);
    if (auto* caption = _messgeBtnTextView.Get()) caption->Content(_btn);
  }
  if (auto* dialog = _messageDialogPanel.Get()) dialog->Object().SetActive(isActive);
  if (auto* button = _button.Get()) button->Interactable(!isActive);
}

}  // namespace game
