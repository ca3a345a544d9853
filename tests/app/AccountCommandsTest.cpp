/*
 * Checks the script commands of the account screen: typing, keys, button presses and settle, along
 * with the messages for bad lines. Good lines run through the screen's own Play. Bad ones need a
 * ScriptPlayer built by hand with AccountCommands registered on it, so that the test can read the
 * returned status and the error stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/AccountCommands.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/ui/InputField.h"
#include "support/AccountScreen.h"
#include "support/TestEngine.h"

using test_support::AccountScreen;

namespace {
struct ScriptedScreen : test_support::ScriptedAccountScreen {
    std::string Text(const char* field) { return screen.State()["fields"][field]; }
};
}  // namespace

TEST(AccountCommands, TypeReplacesTheWholeTextWithTheRestOfTheLine) {
    ScriptedScreen s;
    // One blank ends the field's name, and everything after it is text. The second blank is
    // therefore kept, and the # starts no comment.
    s.screen.Play("type emailLoginField first\ntype emailLoginField  two  blanks # kept\n");
    EXPECT_EQ(s.Text("emailLoginField"), " two  blanks # kept");
    EXPECT_TRUE(s.screen.manager().emailLoginField->isFocused());
    s.screen.Play("type emailLoginField\n");
    EXPECT_EQ(s.Text("emailLoginField"), "") << "nothing after the field empties it";
    // Left puts the caret before the last letter, Shift+Home selects "Ad" and Cut leaves "a". End
    // and Paste then make "aAd".
    s.screen.Play("type usernameField Ada\nkey Left\nkey Shift+Home\nkey Cut\nkey End\nkey Paste\n");
    EXPECT_EQ(s.Text("usernameField"), "aAd");
}

TEST(AccountCommands, ButtonPressesTheControlOfAnOperation) {
    ScriptedScreen s;
    s.Ready();
    s.screen.Play(
        "type emailLoginField a@b.c\nbutton LoginButton\nbutton RegisterButton\nbutton ScoreboardButton\n");
    // The register press stops at the missing name, so the sign-in is the only call.
    EXPECT_EQ(s.services->auth.calls, (std::vector<std::string>{"signIn a@b.c"}));
    EXPECT_EQ(s.screen.Label("warningRegisterText"), "Missing Username");
    EXPECT_EQ(s.services->database.reads.size(), 1u);
    s.screen.Play("button ClearLoginFeilds\n");
    EXPECT_EQ(s.Text("emailLoginField"), "");
    s.screen.Play("button Back\n");
    EXPECT_EQ(s.screen.engine().scene().buildIndex(), 0);
}

TEST(AccountCommands, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c :
         {Case{"type nothing x", "no input field named 'nothing'"},
          Case{"type loginButton x", "no input field named 'loginButton'"},
          Case{"type", "type takes the name of an input field"}, Case{"key PageUp", "no key named 'PageUp'"},
          Case{"button Fly", "no account operation 'Fly'"}}) {
        // A new screen and player for each line, so no error text carries over.
        ScriptedScreen s;
        engine::HeadlessDriver driver(s.screen.engine());
        std::ostringstream out, err;
        ScriptPlayer player(
            s.screen.engine(), driver, [] { return std::string(); }, out, err);
        AccountCommands::Register(player, s.screen.engine());
        std::istringstream script(std::string(c.line) + "\n");
        // A bad line ends the script with status 2 and puts the reason on the error stream.
        EXPECT_EQ(player.Play(script), 2) << c.line;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST(AccountCommands, ButtonOutsideTheAccountScreenIsRefused) {
    // A plain engine without the account screen: the operation's name is known, but there is
    // nothing to press.
    test_support::TestEngine t;
    engine::HeadlessDriver driver(t.engine());
    std::ostringstream out, err;
    ScriptPlayer player(
        t.engine(), driver, [] { return std::string(); }, out, err);
    AccountCommands::Register(player, t.engine());
    std::istringstream script("button LoginButton\n");
    EXPECT_EQ(player.Play(script), 2);
    EXPECT_NE(err.str().find("this scene is not the account screen"), std::string::npos) << err.str();
}

TEST(SettleCommand, WithNothingOnItsWayItStepsOneFrame) {
    AccountScreen screen;
    // The first settle lets the start-up work finish; otherwise the second could take more than
    // one frame.
    screen.Play("settle\n");
    const auto frames = screen.engine().time().frameCount();
    screen.Play("settle\n");
    EXPECT_EQ(screen.engine().time().frameCount(), frames + 1);
}
