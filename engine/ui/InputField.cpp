/*
 * Edits a line of text held as UTF-8, decoding it to whole characters for each change so that the
 * caret and the limit count characters. Code changes the text through SetText and the keyboard
 * through ProcessInput and Edit; both paths refresh the widgets with Show and call the change
 * listeners only when the text differs. ActivateInputField opens an edit and remembers the old
 * text, and every way of closing one ends in EndEdit. Populate adds only the caret, placed by the
 * text widget's own layout.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr double kBlinkSeconds = 0.5;
constexpr float kCaretWidth = 2.0f;

double Now() { return Engine::HasCurrent() ? Engine::Current().GetTime().RealTimePrecise() : 0.0; }

std::u32string Limited(std::u32string text, int limit) {
  // Cutting decoded characters rather than bytes never splits a UTF-8 sequence.
  if (limit > 0 && text.size() > static_cast<std::size_t>(limit))
    text.resize(static_cast<std::size_t>(limit));
  return text;
}

}  // namespace

void InputField::SetText(const std::string& text, bool notify) {
  const std::string limited = EncodeUtf8(Limited(DecodeUtf8(text), characterLimit_));
  // Done before the early return and before listeners run, so that they never see a caret past the
  // end: a caret at 8 drops to 5 for a text of five characters.
  caret_ = std::min(caret_, static_cast<int>(Utf8Length(limited)));
  if (limited == text_) return;
  text_ = limited;
  Show();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::CharacterLimit(int limit) {
  characterLimit_ = std::max(limit, 0);
  // Setting the same text again applies the new limit: "hello" under a limit of 3 becomes "hel"
  // and listeners are told, while a higher limit changes nothing.
  SetText(text_, true);
}

void InputField::TextComponent(Text* text) {
  textComponent_ = text;
  Show();
}

void InputField::Placeholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Show();
}

void InputField::CaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(Utf8Length(text_)));
  caretShownAt_ = Now();
}

void InputField::Show() {
  if (Text* text = textComponent_.Get()) text->Content(text_);
  if (Graphic* placeholder = placeholder_.Get()) placeholder->Enabled(text_.empty());
}

void InputField::ActivateInputField() {
  // A second activation during an edit must not get past here, or textBeforeEdit_ would take the
  // half-edited text and Escape could no longer bring back the old one.
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  textBeforeEdit_ = text_;
  CaretPosition(static_cast<int>(Utf8Length(text_)));
  Input::Current().TextEntry(true);
}

void InputField::DeactivateInputField() { EndEdit(true); }

void InputField::EndEdit(bool keep) {
  if (!focused_) return;
  // Cleared before any listener runs, so that a nested call, such as one through OnDeselect,
  // returns at once and the end is reported only once. The end event also follows a cancelled
  // edit, with the text that was put back.
  focused_ = false;
  Input::Current().TextEntry(false);
  if (!keep) SetText(textBeforeEdit_, true);
  onEndEdit_.Invoke(text_);
}

void InputField::Edit(const std::u32string& text, int caret) {
  // Stored before the comparison, so that a frame with nothing but arrow keys still moves the
  // caret, though no listener is called.
  caret_ = caret;
  caretShownAt_ = Now();
  const std::string encoded = EncodeUtf8(text);
  if (encoded == text_) return;
  text_ = encoded;
  Show();
  onValueChanged_.Invoke(text_);
}

void InputField::ProcessInput(const Input& input) {
  if (!focused_) return;
  std::u32string text = DecodeUtf8(text_);
  auto caret = static_cast<std::size_t>(std::clamp(caret_, 0, static_cast<int>(text.size())));
  std::u32string typed = DecodeUtf8(input.InputString());
  // Control characters are dropped because Backspace, Return and the like are handled as key
  // presses below.
  std::erase_if(typed, [](char32_t c) { return c < U' ' || c == 0x7F; });
  if (characterLimit_ > 0) {
    // The inner minimum keeps the unsigned subtraction from wrapping. With a limit of 5 and the
    // text "abcd", room is 1, so typing "xyz" inserts only "x".
    const std::size_t room = static_cast<std::size_t>(characterLimit_) -
                             std::min(text.size(), static_cast<std::size_t>(characterLimit_));
    typed.resize(std::min(typed.size(), room));
  }
  text.insert(caret, typed);
  caret += typed.size();
  bool end = false;
  bool keep = true;
  // Keys act after the frame's typed text has gone in, in the order given, whatever their real
  // order against the characters was.
  for (KeyCode key : input.KeyPresses()) {
    switch (key) {
      case KeyCode::Backspace:
        if (caret > 0) text.erase(--caret, 1);
        break;
      case KeyCode::Delete:
        if (caret < text.size()) text.erase(caret, 1);
        break;
      case KeyCode::LeftArrow:
        caret = caret > 0 ? caret - 1 : 0;
        break;
      case KeyCode::RightArrow:
        caret = std::min(caret + 1, text.size());
        break;
      case KeyCode::Home:
        caret = 0;
        break;
      case KeyCode::End:
        caret = text.size();
        break;
      case KeyCode::Return:
        end = true;
        break;
      case KeyCode::Escape:
        end = true;
        keep = false;
        break;
      default:
        break;
    }
  }
  // Stored before the edit is closed, so that Return reports the characters typed in this same
  // frame.
  Edit(text, static_cast<int>(caret));
  if (!end) return;
  EndEdit(keep);
  // Editing is over: the field is no longer the selected one.
  if (Scene* scene = Object().GetScene()) {
    // A listener called by EndEdit may have selected another widget already; that selection is
    // left alone.
    if (auto* events = scene->FindObjectOfType<EventSystem>();
        events != nullptr && events->Selected() == this) {
      events->Select(nullptr);
    }
  }
}

void InputField::OnUpdate() { ProcessInput(Input::Current()); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field disabled during an edit keeps what was typed and switches text entry off again.
  EndEdit(true);
}

void InputField::Populate(UiMeshBuilder& mesh, const UiPlacement& /*placement*/) const {
  const Text* text = textComponent_.Get();
  if (!focused_ || text == nullptr || !text->IsActiveAndEnabled()) return;
  // The caret blinks, shown for the first half second after each move.
  if (std::fmod(Now() - caretShownAt_, 2.0 * kBlinkSeconds) >= kBlinkSeconds) return;
  // The caret stops are in the units of the text's own rectangle, which need not match the
  // field's, so the text's placement converts them.
  const UiPlacement where = PlacementOf(text->Object());
  const TextLayout layout = text->Layout(where);
  const std::size_t index =
      std::min(static_cast<std::size_t>(caret_), layout.caretStops.size() - 1);
  const Vec2 foot = layout.caretStops[index];
  const Vec2 low = where.ToWorld(foot);
  const Vec2 high = where.ToWorld(foot + Vec2(kCaretWidth, layout.lineHeight));
  const FontAtlas& atlas = FontAtlas::Shared();
  mesh.AddQuad(&atlas.Texture(), Rect::FromMinMax(low, high), atlas.WhiteUv(), atlas.WhiteUv(),
               text->DrawnColor());
}

}  // namespace engine
