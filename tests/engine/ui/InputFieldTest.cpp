/*
 * Types into a text field through SDL events and checks its content, caret, focus and
 * notifications. The fixture builds the field with a text and a placeholder as children and
 * records the values sent by its change and end-of-edit listeners. A test taps the field to focus
 * it, then sends typing and keys as frames, where several events may share one frame. Positions
 * and limits are checked with accented letters, so that bytes and characters differ.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

using engine::InputField;
using engine::Vec2;

namespace {

// The avatar panel's name field, centred, with its text and placeholder.
class InputFieldTest : public ui_testing::UiFixture {
 protected:
  InputFieldTest() {
    engine::UiRect& box = Box("name", {0.0f, 0.0f}, {400.0f, 60.0f});
    box.Object().AddComponent<engine::Image>();
    field = &box.Object().AddComponent<InputField>();
    text = &engine::UiRect::Create(scene(), &box.Object(), "Text")
                .Object()
                .AddComponent<engine::Text>();
    placeholder = &engine::UiRect::Create(scene(), &box.Object(), "Placeholder")
                       .Object()
                       .AddComponent<engine::Text>();
    placeholder->Content("Your name");
    field->TextComponent(text);
    field->Placeholder(placeholder);
    field->OnValueChanged().AddListener(
        [this](const std::string& value) { changes.push_back(value); });
    field->OnEndEdit().AddListener([this](const std::string& value) { ends.push_back(value); });
    engine.RunFrame(kFrame);
  }
  // The scene goes after these records: it must not write to them as it ends.
  ~InputFieldTest() override {
    field->OnValueChanged().RemoveAllListeners();
    field->OnEndEdit().RemoveAllListeners();
  }

  static SDL_Event Typed(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event is zeroed and the last byte is never written, so the text stays terminated;
    // anything longer is cut.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
  }
  static SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
  }
  // The field is centred on the screen, so a tap there lands on it. Focus is not certain: a field
  // that is not interactable stays unfocused.
  void Focus() { Tap({960.0f, 540.0f}); }

  InputField* field = nullptr;
  engine::Text* text = nullptr;
  engine::Text* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingGoesInAtTheCaretAndKeysEdit) {
  Focus();
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(input.TextEntry()) << "the phone's keyboard comes up";
  Frame(Typed("Zoë"));
  EXPECT_EQ(field->Content(), "Zoë");
  EXPECT_EQ(field->CaretPosition(), 3) << "characters, not bytes";
  EXPECT_EQ(text->Content(), "Zoë");
  EXPECT_FALSE(placeholder->Enabled());

  Frame(Key(SDLK_LEFT), Key(SDLK_LEFT));
  EXPECT_EQ(field->CaretPosition(), 1);
  Frame(Typed("€"));
  EXPECT_EQ(field->Content(), "Z€oë");
  Frame(Key(SDLK_END), Key(SDLK_BACKSPACE));
  EXPECT_EQ(field->Content(), "Z€o") << "backspace takes the whole two-byte ë";
  // Delete removes the Z in front of the caret, leaving two characters, so the third step right
  // has nowhere to go.
  Frame(Key(SDLK_HOME), Key(SDLK_DELETE), Key(SDLK_RIGHT), Key(SDLK_RIGHT), Key(SDLK_RIGHT));
  EXPECT_EQ(field->Content(), "€o");
  EXPECT_EQ(field->CaretPosition(), 2) << "the caret stops at the end";
  // The third backspace meets an empty field and must do nothing.
  Frame(Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE));
  EXPECT_EQ(field->Content(), "");
  EXPECT_TRUE(placeholder->Enabled());
  // Moving the caret alone reports nothing, and the three backspaces in one frame report only the
  // final empty text.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Z€oë", "Z€o", "€o", ""}))
      << "one change a frame";
}

TEST_F(InputFieldTest, TheLimitCountsCharacters) {
  field->CharacterLimit(4);
  Focus();
  // Three characters and then two make five; the second piece is cut to fit, not refused whole.
  Frame(Typed("ééé"), Typed("éé"));
  EXPECT_EQ(field->Content(), "éééé");
  Frame(Typed("x"));
  EXPECT_EQ(field->Content(), "éééé");
  // Lowering the limit trims the present text at once and pulls the caret back with it.
  field->CharacterLimit(2);
  EXPECT_EQ(field->Content(), "éé");
  EXPECT_LE(field->CaretPosition(), 2);
  field->Content("abcdef");
  EXPECT_EQ(field->Content(), "ab");
}

TEST_F(InputFieldTest, EditingEndsOnReturnOnEscapeOrAPressElsewhere) {
  field->SetTextWithoutNotify("Ann");
  Focus();
  // The letter lands after "Ann", so focusing has put the caret at the end of the text.
  Frame(Typed("a"), Key(SDLK_RETURN));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(input.TextEntry());
  EXPECT_EQ(ends, std::vector<std::string>{"Anna"});
  Frame(Typed("zzz"));
  EXPECT_EQ(field->Content(), "Anna") << "typing reaches only the field being edited";

  Focus();
  Frame(Typed("bel"), Key(SDLK_ESCAPE));
  EXPECT_EQ(field->Content(), "Anna") << "escape puts the old text back";

  Focus();
  Frame(Typed("!"));
  // The field spans 760 to 1160 by 510 to 570, so this press is outside it.
  Tap({100.0f, 100.0f});
  EXPECT_FALSE(field->IsFocused());
  // Escape also ends the edit and reports the restored text, hence the second "Anna".
  EXPECT_EQ(ends, (std::vector<std::string>{"Anna", "Anna", "Anna!"}));
}

TEST_F(InputFieldTest, TheCaretIsDrawnOnlyWhileEditing) {
  field->SetTextWithoutNotify("Bob");
  // The visible text is set directly as well, so the counts before and during editing include the
  // same glyphs.
  text->Content("Bob");
  auto quads = [this] {
    engine::UiDrawList list;
    engine::BuildUiDrawList(scene(), {1920.0f, 1080.0f}, list);
    // Each quad takes six indices, so this counts quads.
    return list.indices.size() / 6;
  };
  const std::size_t idle = quads();
  Focus();
  // The one extra quad is the caret.
  EXPECT_EQ(quads(), idle + 1);
  field->Interactable(false);
  // The earlier focus has to end first, or the next check could be reading a focus left from
  // before.
  Tap({100.0f, 100.0f});
  Focus();
  EXPECT_FALSE(field->IsFocused()) << "a field that cannot be used is not edited";
  EXPECT_EQ(quads(), idle);
}

}  // namespace
