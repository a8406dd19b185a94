#pragma once
// A one-line text field: pressing it starts editing (the phone's keyboard comes up), typed
// text goes in at the caret, Backspace and Delete remove the character before or after it,
// the arrows, Home and End move it, Return ends editing and Escape ends it putting the old
// text back. Pressing anywhere else ends editing too. The limit counts characters, not
// bytes; the text is UTF-8.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Input;

class InputField : public Selectable, public UiDrawable {
 public:
  const std::string& Content() const { return text_; }
  // Cut to the limit; listeners hear of a change.
  void Content(const std::string& text) { SetText(text, true); }
  void SetTextWithoutNotify(const std::string& text) { SetText(text, false); }
  // 0: no limit.
  int CharacterLimit() const { return characterLimit_; }
  void CharacterLimit(int limit);
  // The text widget that shows the field's text, and what shows while it is empty.
  Text* TextComponent() const { return textComponent_.Get(); }
  void TextComponent(Text* text);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void Placeholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  // Characters before the caret.
  int CaretPosition() const { return caret_; }
  void CaretPosition(int position);

  UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
  UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

  void ActivateInputField();
  void DeactivateInputField();
  // One frame of keyboard editing (the field does this itself each frame while focused).
  void ProcessInput(const Input& input);

  void OnUpdate() override;
  void OnDisable() override;
  bool TakesPress() const override { return true; }
  bool TakesSelection() const override { return true; }
  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  void Populate(UiMeshBuilder& mesh, const UiPlacement& placement) const override;

 private:
  void SetText(const std::string& text, bool notify);
  void Edit(const std::u32string& text, int caret);
  void Show();
  void EndEdit(bool keep);

  std::string text_;
  int characterLimit_ = 0;
  int caret_ = 0;
  bool focused_ = false;
  std::string textBeforeEdit_;
  double caretShownAt_ = 0.0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  UiEvent<const std::string&> onValueChanged_;
  UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
