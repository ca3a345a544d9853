/*
 * Covers the way of keyboard input from the queue to the focused target, the loss of focus through
 * presses elsewhere, the names of keys and the clipboard. Text and keys are queued and handed out
 * when a frame runs, so a test has to step a frame before it looks at what a target received.
 * Focus changes are recorded in the same list as the input, which shows their order relative to
 * it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/KeyboardTarget.h"
#include "support/UiFixture.h"

using namespace engine;
using test_support::UiFixture;

namespace {
// Puts input and focus changes into one list, as text, so a single comparison checks both content
// and order.
struct Recorder : Behaviour<Recorder>, KeyboardTarget {
    std::vector<std::string> seen;
    void OnTextInput(std::string_view utf8) override { seen.push_back("text " + std::string(utf8)); }
    void OnKeyPress(const KeyPress& press) override {
        seen.push_back(std::string(press.shift ? "Shift+" : "") + KeyName(press.key));
    }
    void OnFocusChanged(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};
}  // namespace

TEST(Keyboard, EventsReachTheFocusedTargetInOrderAndAreDroppedWithoutOne) {
    UiFixture ui;
    Keyboard& keyboard = ui.engine().keyboard();
    auto& a = ui.scene().CreateObject("a").AddComponent<Recorder>();
    auto& b = ui.scene().CreateObject("b").AddComponent<Recorder>();
    ui.Type("lost");
    EXPECT_FALSE(keyboard.WantsTextInput());

    keyboard.Focus(a);
    EXPECT_TRUE(keyboard.WantsTextInput());
    keyboard.TypeText("h\xc3\xa9");
    keyboard.PressKey(Key::Tab, true);
    EXPECT_TRUE(ui.engine().Animating()) << "queued input wakes the window";
    // Delivers the queued text and key while a still has the focus; b takes it only afterwards.
    ui.t.Frames(1);
    keyboard.Focus(b);
    ui.Press(Key::Enter);
    EXPECT_EQ(a.seen, (std::vector<std::string>{"focus", "text h\xc3\xa9", "Shift+Tab", "blur"}));
    EXPECT_EQ(b.seen, (std::vector<std::string>{"focus", "Enter"}));

    b.gameObject().SetActive(false);
    EXPECT_EQ(keyboard.focused(), nullptr) << "an inactive target has no focus";
    ui.Type("dropped");
    ui.scene().DestroyImmediate(b.gameObject());
    ui.Type("dropped");
    // Still the four entries compared above: input without a focused target does not fall back to
    // the one focused before.
    EXPECT_EQ(a.seen.size(), 4u);
    EXPECT_THROW(keyboard.Focus(ui.scene().CreateObject("c").AddComponent<UiImage>()), std::invalid_argument);
}

TEST(Keyboard, APressOnAnythingButTheFocusedObjectTakesTheFocusAway) {
    UiFixture ui;
    InputField& field = ui.Field("field", 100);
    int presses = 0;
    ui.Control("button", 100, presses);
    ui.Tap({200, 120});
    EXPECT_TRUE(field.isFocused()) << "a press on the field takes the focus";
    ui.Tap({250, 110});
    EXPECT_TRUE(field.isFocused()) << "a second press on it keeps it";
    ui.Tap({700, 120});
    // The press that takes the focus from the field still reaches the button.
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(field.isFocused());
    // Gives the focus back first, since the tap on empty space would otherwise have nothing to
    // take away.
    ui.Tap({200, 120});
    ui.Tap({900, 900});
    EXPECT_FALSE(field.isFocused()) << "a press on nothing too";
}

TEST(Keyboard, KeyNamesAsScriptsWriteThem) {
    EXPECT_EQ(ParseKeyPress("Tab"), (KeyPress{Key::Tab, false}));
    EXPECT_EQ(ParseKeyPress("shift+tab"), (KeyPress{Key::Tab, true}));
    EXPECT_EQ(ParseKeyPress("BACKSPACE"), (KeyPress{Key::Backspace, false}));
    EXPECT_EQ(ParseKeyPress("Shift+End"), (KeyPress{Key::End, true}));
    // Each name must parse back to its own key. Key::Letter is left out because it needs a letter
    // with it, and the bare word Letter is refused below.
    for (Key key : {Key::Tab, Key::Enter, Key::Escape, Key::Backspace, Key::Delete, Key::Left, Key::Right,
                    Key::Home, Key::End, Key::SelectAll, Key::Cut, Key::Copy, Key::Paste, Key::Redo, Key::Up,
                    Key::Down, Key::Space, Key::F1, Key::Undo})
        EXPECT_EQ(ParseKeyPress(KeyName(key)), (KeyPress{key, false})) << KeyName(key);
    // A letter key is named by its letter, in either case.
    EXPECT_EQ(ParseKeyPress("d"), (KeyPress{Key::Letter, false, 'd'}));
    // The letter is stored in lower case, and shift comes from the prefix alone, so a capital
    // letter by itself does not set it.
    EXPECT_EQ(ParseKeyPress("Shift+N"), (KeyPress{Key::Letter, true, 'n'}));
    // Nothing is trimmed or guessed: a trailing space, a doubled letter, a digit or a prefix
    // without a key all give no result.
    for (const char* bad : {"", "Shift+", "PageUp", "Ctrl+C", "Tab ", "Letter", "DD", "7"})
        EXPECT_FALSE(ParseKeyPress(bad)) << bad;
}

TEST(Keyboard, TheClipboardIsTheBackendsAndKeepsNothingWithoutOne) {
    Engine engine(EngineOptions{});
    engine.clipboard().SetText("lost");
    EXPECT_EQ(engine.clipboard().GetText(), "") << "no backend: no clipboard";
    struct SystemClipboard final : Clipboard {
        std::string text;
        std::string GetText() const override { return text; }
        void SetText(const std::string& utf8) override { text = utf8; }
    } system;
    engine.SetClipboard(&system);
    engine.clipboard().SetText("system");
    EXPECT_EQ(system.text, "system");
    // The engine was declared first and so outlives the local clipboard; taking the pointer back
    // keeps it from holding one to a destroyed object.
    engine.SetClipboard(nullptr);
    EXPECT_EQ(engine.clipboard().GetText(), "");
    EXPECT_EQ(system.text, "system");
}
