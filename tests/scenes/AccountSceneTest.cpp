/*
 * Checks the account screen with scripted sign-in and database services: its wiring, its layout,
 * its keyboard handling and its scoreboard. Input goes in as short scripts or key presses, frames
 * are run, and the results are read from the manager's fields, the recorded service calls or a
 * drawn picture. A database read is answered by the test itself, so the scoreboard must be asked
 * for first, then answered, then given frames to build its rows. Every test makes its own screen,
 * so no typed text or focus carries over.
 */
#include <gtest/gtest.h>

#include "account/ScoreElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"
#include "scenes/AccountScene.h"
#include "support/AccountScreen.h"
#include "support/ScenePicture.h"

namespace {
struct Screen : test_support::ScriptedAccountScreen {
    Screen() { Ready(); }
    // The found object is dereferenced at once, so the name must be one the scene has.
    engine::GameObject& Object(const std::string& name) { return *screen.engine().scene().Find(name); }
};

// The two overloads let ExpectNamed take a reference to an object or to a component; for a
// component it is the owning object's name that counts.
const engine::GameObject& ObjectOf(const engine::GameObject& object) { return object; }
const engine::GameObject& ObjectOf(const engine::Component& component) { return component.gameObject(); }

template <class T>
void ExpectNamed(const engine::Ref<T>& wired, const char* name) {
    // The assertion leaves only this helper, before the empty reference is used; the calling test
    // goes on to its next field.
    ASSERT_TRUE(wired) << name;
    EXPECT_EQ(ObjectOf(*wired).name, name);
}
}  // namespace

TEST(AccountScene, EveryFieldAndLabelIsWiredToTheObjectNamedAfterIt) {
    Screen s;
    FirebaseManager& m = s.screen.manager();
    ExpectNamed(m.emailLoginField, "emailLoginField");
    ExpectNamed(m.passwordLoginField, "passwordLoginField");
    ExpectNamed(m.warningLoginText, "warningLoginText");
    ExpectNamed(m.confirmLoginText, "confirmLoginText");
    ExpectNamed(m.usernameRegisterField, "usernameRegisterField");
    ExpectNamed(m.emailRegisterField, "emailRegisterField");
    ExpectNamed(m.passwordRegisterField, "passwordRegisterField");
    ExpectNamed(m.passwordRegisterVerifyField, "passwordRegisterVerifyField");
    ExpectNamed(m.warningRegisterText, "warningRegisterText");
    ExpectNamed(m.usernameField, "usernameField");
    ExpectNamed(m.xpField, "xpField");
    ExpectNamed(m.killsField, "killsField");
    ExpectNamed(m.deathsField, "deathsField");
    ExpectNamed(m.scoreboardContent, "scoreboardContent");
    // Asserted, not just expected, because the next lines reach through the reference.
    ASSERT_TRUE(m.scoreElement);
    EXPECT_TRUE(m.scoreElement->IsTemplate());
    EXPECT_NE(m.scoreElement->GetComponent<ScoreElement>(), nullptr);
    EXPECT_TRUE(m.scoreboardContent->children().empty()) << "no row before a showing";
    using Content = engine::InputField::ContentType;
    // The list holds pointers to the references, so each use goes through two steps: the pointer,
    // then the reference to the field.
    for (const auto* field :
         {&m.passwordLoginField, &m.passwordRegisterField, &m.passwordRegisterVerifyField})
        EXPECT_EQ((*field)->contentType, Content::Password) << (*field)->gameObject().name;
    EXPECT_EQ(m.emailLoginField->contentType, Content::Standard);
}

TEST(AccountScene, EveryControlAndFieldLiesOnTheScreenApartFromTheOthers) {
    Screen s;
    const engine::Screen& screen = s.screen.engine().screen();
    std::vector<const engine::GameObject*> pressable;
    s.screen.engine().scene().ForEachObject([&](engine::GameObject& o) {
        if (o.GetComponent<engine::Button>() || o.GetComponent<engine::InputField>()) pressable.push_back(&o);
    });
    // Ten input fields, as many as the wiring test names, and six buttons. A control added to the
    // scene has to be counted here too.
    EXPECT_EQ(pressable.size(), 10u + 6u);
    for (const auto* o : pressable) {
        engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(screen.width) &&
                    r.y + r.height <= static_cast<float>(screen.height))
            << o->name;
        for (const auto* other : pressable) {
            if (other == o) continue;
            engine::Rect q = other->GetComponent<engine::RectTransform>()->ScreenRect();
            // Two rectangles are apart when one ends before the other begins on at least one axis.
            // Equal edges count as apart, so controls may touch.
            bool apart = r.x + r.width <= q.x || q.x + q.width <= r.x || r.y + r.height <= q.y ||
                         q.y + q.height <= r.y;
            EXPECT_TRUE(apart) << o->name << " overlaps " << other->name;
        }
    }
}

TEST(AccountScene, TapAFieldTabToTheNextAndEnterPressesTheGroupsControl) {
    Screen s;
    s.screen.Play("tap emailLoginField\n");
    EXPECT_TRUE(s.screen.manager().emailLoginField->isFocused());
    engine::Keyboard& keyboard = s.screen.engine().keyboard();
    keyboard.TypeText("ada@example.com");
    // Tab moves the typing to the password field, so the next text goes there, and Enter then
    // presses the login group's button.
    keyboard.PressKey(engine::Key::Tab);
    keyboard.TypeText("secret-1");
    keyboard.PressKey(engine::Key::Enter);
    s.screen.Frames(1);
    EXPECT_EQ(s.services->auth.calls, (std::vector<std::string>{"signIn ada@example.com"}));
    // The state gives the length of the password, not its text: "secret-1" has 8 characters.
    EXPECT_EQ(s.screen.State()["fields"]["passwordLoginField"], 8);

    // Shift+Tab from the first field of the register group wraps backwards to its last, without
    // stepping into the login group.
    s.screen.Play("tap usernameRegisterField\nkey Shift+Tab\n");
    EXPECT_TRUE(s.screen.manager().passwordRegisterVerifyField->isFocused()) << "round the register group";
    s.screen.Play("key Enter\n");
    EXPECT_EQ(s.screen.Label("warningRegisterText"), "Missing Username") << "Enter pressed Register";
    // The other direction: Tab on the last user-data field wraps to the first.
    s.screen.Play("tap deathsField\nkey Tab\n");
    EXPECT_TRUE(s.screen.manager().usernameField->isFocused()) << "the user-data group's own round";
    s.screen.Play("tap loginButton\n");
    EXPECT_FALSE(s.screen.manager().usernameField->isFocused()) << "a press elsewhere ends the typing";
    // One call from Enter and one from this tap. Register, pressed in between with no user name,
    // stopped at its warning and never reached the service.
    EXPECT_EQ(s.services->auth.calls.size(), 2u) << "the tap pressed Log in";
}

TEST(AccountScene, TheScoreboardScrollsAndBackLeadsToTheSignInScreen) {
    Screen s;
    s.screen.Play("button ScoreboardButton\n");
    services::Json users = services::Json::object();
    for (int i = 0; i < 30; ++i)
        users["u" + std::to_string(i)] = {
            {"username", "p" + std::to_string(i)}, {"kills", i}, {"deaths", 0}, {"xp", 0}};
    // The button has started the read by now; this supplies its answer, and the frames after it
    // let the rows appear.
    s.services->database.AnswerRead(users);
    s.screen.Frames(2);
    auto& view = *s.Object("scoreboardView").GetComponent<engine::ScrollView>();
    // The rows must be taller than the view, or the drag below would have nothing to scroll.
    ASSERT_GT(view.MaxOffset(), 0) << "thirty rows do not fit";
    const auto rows = s.screen.manager().scoreboardContent->children();
    ASSERT_EQ(rows.size(), 30u);
    // Canvas y grows upwards, so a row's top edge is y plus height and a larger value means higher
    // up.
    auto top = [](const engine::GameObject* o) {
        engine::Rect r = o->GetComponent<engine::RectTransform>()->CanvasRect();
        return r.y + r.height;
    };
    EXPECT_GT(top(rows[0]), top(rows[1])) << "one below another";
    s.screen.Play("press scoreboardView\nmove 800 1600\nrelease 800 1600\n");
    EXPECT_GT(view.scrollOffset(), 0);

    s.screen.Play("tap backButton\n");
    EXPECT_EQ(s.screen.engine().scene().buildIndex(), AccountScene::kSigninBuildIndex);
}

// Drawn as the window draws it, one row at a time: each number lies on one line inside its own column.
TEST(AccountScene, TheScoreboardsNumberColumnsFitTheirWidestValue) {
    struct Case {
        const char* name;
        services::Json kills, deaths, xp;
    };
    // The extreme rows hold the smallest and largest 32-bit integers, the longest being 11
    // characters with its sign. The smallest is written as -2147483647 - 1 because 2147483648 does
    // not fit an int as a literal.
    const Case cases[] = {
        {"Ada", 12, 3, 1200},
        {"Bob", 123456, 7654321, 98765},
        {"Grace Hopper", -2147483647 - 1, 2147483647, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        s.screen.Play("button ScoreboardButton\n");
        s.services->database.AnswerRead(
            {{"u", {{"username", c.name}, {"kills", c.kills}, {"deaths", c.deaths}, {"xp", c.xp}}}});
        s.screen.Frames(2);
        const auto rows = s.screen.manager().scoreboardContent->children();
        ASSERT_EQ(rows.size(), 1u);
        const test_support::ScenePicture shot = test_support::ScenePicture::Draw(s.screen.engine());
        const engine::Rect row = rows[0]->GetComponent<engine::RectTransform>()->ScreenRect();
        // A pixel just inside the row's corner, clear of the text, gives the background that ink
        // is measured against.
        const test_support::Rgba back = shot.At(static_cast<int>(row.x + 2), static_cast<int>(row.y + 2));
        float left = row.x;
        // Children and labels share their indexes. Index 0 is skipped since only the number
        // columns are measured, and left carries the right edge of the column before.
        for (std::size_t i = 1; i < ScoreElement::kLabels.size(); ++i) {
            const engine::GameObject& cell = *rows[0]->children()[i];
            SCOPED_TRACE(cell.name);
            const engine::Rect r = cell.GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, left) << "clear of the column before";
            left = r.x + r.width;
            // The ink of the cell's text in its column, a little past the row's edges.
            int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
            // The bounds start inverted, with the minimum at 1 << 30 and the maximum at -1, so x1
            // stays below x0 until a first ink pixel is found.
            for (int y = static_cast<int>(row.y - 4); y < static_cast<int>(row.y + row.height + 4); ++y)
                for (int x = static_cast<int>(row.x); x < static_cast<int>(row.x + row.width); ++x) {
                    const test_support::Rgba p = shot.At(x, y);
                    // Ink is at least 200 brighter than the background, summed over three
                    // channels. The scan reaches 8 pixels past the column while the checks allow
                    // 2, so a value running 5 pixels over is seen and fails.
                    if (x < r.x - 8 || x >= r.x + r.width + 8 ||
                        p.r + p.g + p.b < back.r + back.g + back.b + 200)
                        continue;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            ASSERT_GE(x1, x0) << "the value is drawn";
            // Two lines of 22 pixels would span at least 43, over the limit of 40.
            EXPECT_LE(y1 - y0, 40) << "on one line: a figure of the row's font is about 22 pixels tall";
            EXPECT_GE(x0, static_cast<int>(r.x) - 2) << "inside its column";
            EXPECT_LE(x1, static_cast<int>(r.x + r.width) + 2) << "inside its column";
        }
    }
}
