/*
 * Exercises InputField's editing by sending text and keys through the UI fixture, then checks the
 * stored text, the caret, the selection and what is displayed. Text is UTF-8 and positions are
 * byte offsets, yet editing must move and delete by whole characters. Typing, pasting and SetText
 * change the same text, and the clipboard belongs to the engine, so contents carry over from one
 * step of a test to the next. The last test covers Form, which moves the focus between fields and
 * passes Enter on to a submit button.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputField.h"
#include "support/UiFixture.h"

using namespace engine;
using test_support::UiFixture;

namespace {
// A fixture whose one field already has the focus, with a frame run after activation, so tests can
// type straight away.
struct Focused : UiFixture {
    InputField& field = Field("field", 100);
    Focused() {
        field.ActivateInputField();
        t.Frames(1);
    }
    // What the player sees, which differs from field.text() for a password.
    std::string shown() const { return field.textComponent->text; }
};

// Characters of two, three and four bytes, so that code stepping by single bytes would break them.
const std::string kE = "\xc3\xa9";         // é
const std::string kEuro = "\xe2\x82\xac";  // €
const std::string kFace = "\xf0\x9f\x98\x80";
}  // namespace

TEST(InputField, TypingGoesInAtTheCaretAndReplacesTheSelection) {
    Focused f;
    f.Type("ab" + kE);
    f.Type("\xed\x95\x9c\xea\xb5\xad");  // 한국: a word an input method commits at once
    EXPECT_EQ(f.field.text(), "ab" + kE + "\xed\x95\x9c\xea\xb5\xad");
    f.Press(Key::Home);
    f.Press(Key::Right);
    f.Type("X");
    EXPECT_EQ(f.field.text(), "aXb" + kE + "\xed\x95\x9c\xea\xb5\xad");
    f.Press(Key::SelectAll);
    f.Type("new");
    EXPECT_EQ(f.field.text(), "new");
    // The caret moves from 3 to 1 while the anchor stays at 3, selecting "ew"; typing then
    // replaces both letters and leaves "n" in front.
    f.Press(Key::Left, true);
    f.Press(Key::Left, true);
    EXPECT_EQ(f.field.caretPosition(), 1u);
    EXPECT_EQ(f.field.selectionAnchor(), 3u);
    f.Type(kEuro);
    EXPECT_EQ(f.field.text(), "n" + kEuro);
    EXPECT_EQ(f.shown(), f.field.text());
}

TEST(InputField, BackspaceAndDeleteRemoveWholeCharactersOrTheSelection) {
    Focused f;
    f.Type("a" + kE + kEuro + kFace);
    f.Press(Key::Backspace);
    EXPECT_EQ(f.field.text(), "a" + kE + kEuro);
    f.Press(Key::Home);
    f.Press(Key::Right);
    f.Press(Key::Delete);
    EXPECT_EQ(f.field.text(), "a" + kEuro);
    f.Press(Key::Backspace);
    // The first Backspace removes "a"; the second finds the caret at 0 and must change nothing.
    f.Press(Key::Backspace);
    EXPECT_EQ(f.field.text(), kEuro) << "nothing before the start";
    f.Press(Key::End);
    f.Press(Key::Delete);
    EXPECT_EQ(f.field.text(), kEuro) << "nothing after the end";
    f.Type("abc");
    // The text is now the euro sign and "abc" with the caret before "c". Shift+Home selects
    // everything in front of it, so Delete leaves just "c".
    f.Press(Key::Left);
    f.Press(Key::Home, true);
    f.Press(Key::Delete);
    EXPECT_EQ(f.field.text(), "c");
}

TEST(InputField, ArrowsCollapseASelectionAndShiftExtendsIt) {
    Focused f;
    f.Type("hello");
    // Selects backwards, with the anchor at 5 and the caret at 0. A plain Right must then go to 5,
    // not step from the caret to 1.
    f.Press(Key::Home, true);
    f.Press(Key::Right);
    EXPECT_EQ(f.field.caretPosition(), 5u) << "Right goes to the selection's end";
    EXPECT_FALSE(f.field.HasSelection());
    f.Press(Key::SelectAll);
    f.Press(Key::Left);
    EXPECT_EQ(f.field.caretPosition(), 0u);
    f.Press(Key::End, true);
    EXPECT_EQ(f.field.selectionAnchor(), 0u);
    EXPECT_EQ(f.field.caretPosition(), 5u);
}

TEST(InputField, CutCopyAndPasteGoThroughTheEnginesClipboardAndPastesAreCleaned) {
    Focused f;
    f.Type("user@example.com");
    f.Press(Key::Home);
    for (int i = 0; i < 4; ++i) f.Press(Key::Right, true);
    // Copy keeps the selection, which is why the Cut that follows removes the same four
    // characters.
    f.Press(Key::Copy);
    EXPECT_EQ(f.engine().clipboard().GetText(), "user");
    f.Press(Key::Cut);
    EXPECT_EQ(f.field.text(), "@example.com");
    f.Press(Key::End);
    f.Press(Key::Paste);
    EXPECT_EQ(f.field.text(), "@example.comuser");
    // Line breaks, a tab, a control character and a byte that is invalid in UTF-8. They are
    // dropped on the way into the field, while the clipboard keeps the raw string, as the last
    // check shows.
    f.engine().clipboard().SetText("two\r\nlines\t\x01\xff!");
    f.Press(Key::SelectAll);
    f.Press(Key::Paste);
    EXPECT_EQ(f.field.text(), "twolines!") << "a one-line field takes no control characters or broken bytes";
    f.Press(Key::Copy);
    EXPECT_EQ(f.engine().clipboard().GetText(), "two\r\nlines\t\x01\xff!")
        << "nothing selected: nothing copied";
}

TEST(InputField, APasswordShowsOneDotPerCharacterAndNeverLeavesItsField) {
    Focused f;
    f.field.contentType = InputField::ContentType::Password;
    f.Type("p" + kE + kFace);
    EXPECT_EQ(f.shown(), std::string(InputField::kMaskCharacter) + std::string(InputField::kMaskCharacter) +
                             std::string(InputField::kMaskCharacter));
    // Byte offset 3 lies after "p" (one byte) and é (two), so it maps to the end of the second
    // mask character. Caret drawing by stored offsets would be wrong in a masked field.
    EXPECT_EQ(f.field.DisplayOffset(1 + kE.size()), 2 * InputField::kMaskCharacter.size());
    f.engine().clipboard().SetText("clip");
    // The selection outlives the refused Copy and Cut, so the Paste below replaces the whole
    // password instead of adding to it.
    f.Press(Key::SelectAll);
    f.Press(Key::Copy);
    f.Press(Key::Cut);
    EXPECT_EQ(f.engine().clipboard().GetText(), "clip");
    EXPECT_EQ(f.field.text(), "p" + kE + kFace) << "cut does nothing either";
    f.Press(Key::Paste);
    EXPECT_EQ(f.field.text(), "clip") << "pasting in is fine";
}

TEST(InputField, ThePlaceholderShowsWhileTheTextIsEmptyAndSetTextIsCleaned) {
    UiFixture ui;
    InputField& field = ui.Field("field", 100);
    ui.t.Frames(1);
    EXPECT_TRUE(field.placeholder->enabled);
    // No frame runs after SetText: the cleaned text, the caret at its end, the shown text and the
    // placeholder must all be up to date when it returns.
    field.SetText("ab\ncd");
    EXPECT_EQ(field.text(), "abcd");
    EXPECT_EQ(field.caretPosition(), 4u);
    EXPECT_EQ(field.textComponent->text, "abcd");
    EXPECT_FALSE(field.placeholder->enabled);
    field.SetText("");
    EXPECT_TRUE(field.placeholder->enabled);
}

TEST(InputField, AFieldThatIsNotInteractableTakesNeitherTheFocusNorKeys) {
    Focused f;
    // The field still holds the focus here, so the refusal must come from the interactable flag.
    f.field.interactable = false;
    f.Type("x");
    f.Press(Key::Paste);
    EXPECT_EQ(f.field.text(), "");
    f.field.DeactivateInputField();
    f.Tap({200, 120});
    EXPECT_FALSE(f.field.isFocused());
    f.field.interactable = true;
    f.Tap({200, 120});
    f.Press(Key::Escape);
    EXPECT_FALSE(f.field.isFocused()) << "Escape gives the focus up";
}

TEST(Form, TabGoesRoundTheUsableFieldsAndEnterPressesTheSubmitButton) {
    UiFixture ui;
    GameObject& group = ui.Element("group", 0, 0, 1000, 1000);
    InputField& a = ui.Field("a", 700, &group);
    InputField& b = ui.Field("b", 600, &group);
    InputField& hidden = ui.Field("hidden", 500, &group);
    InputField& locked = ui.Field("locked", 400, &group);
    InputField& c = ui.Field("c", 300, &group);
    InputField& outside = ui.Field("outside", 100);
    hidden.gameObject().SetActive(false);
    locked.interactable = false;
    int presses = 0;
    auto& form = group.AddComponent<Form>();
    // Tab follows this list. hidden and locked are in it to be skipped, and outside is left out on
    // purpose.
    form.fields = {a, b, hidden, locked, c};
    form.submitButton = ui.Control("submit", 900, presses);
    // Gives b some text, so that the selection made on arriving by Tab can be seen: anchor 0,
    // caret 5.
    b.SetText("typed");

    a.ActivateInputField();
    ui.Press(Key::Tab);
    EXPECT_TRUE(b.isFocused());
    EXPECT_EQ(b.selectionAnchor(), 0u) << "its text is selected";
    EXPECT_EQ(b.caretPosition(), 5u);
    ui.Press(Key::Tab);
    EXPECT_TRUE(c.isFocused()) << "past the hidden and the locked one";
    ui.Press(Key::Tab);
    EXPECT_TRUE(a.isFocused()) << "round the end";
    ui.Press(Key::Tab, true);
    EXPECT_TRUE(c.isFocused()) << "Shift+Tab goes back round";
    ui.Press(Key::Enter);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(c.isFocused());

    // Neither key may reach the form from here: the focus stays put and the press count remains 1.
    outside.ActivateInputField();
    ui.Press(Key::Tab);
    ui.Press(Key::Enter);
    EXPECT_TRUE(outside.isFocused()) << "a field outside the form has no neighbours";
    EXPECT_EQ(presses, 1);
}
