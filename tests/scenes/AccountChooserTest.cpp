/*
 * Checks the Google account picker that opens over the sign-in screen, from the press that opens
 * it to each way it can end. The fixture installs the chooser, presses OnSignIn and runs frames
 * until the picker's object turns up, so a test body starts with the picker open. Choosing an
 * account leads to scene 1 with a user id set; cancelling, or losing the picker's scene, leaves
 * "Canceled" as the last message. The last test works on drawn pictures and compares their pixels
 * with parts of the screen switched on and off.
 */
#include <gtest/gtest.h>

#include "app/GoogleChooser.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AccountChooser.h"
#include "support/ScenePicture.h"
#include "support/SigninEngine.h"
#include "support/TempDir.h"

namespace {

using test_support::Rgba;
using test_support::ScenePicture;
using test_support::SigninEngine;
using test_support::TempDir;

class AccountChooserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.Settle();
        GoogleChooser::Install(run.services().GoogleAccounts(), run.engine());
        run.Press("OnSignIn");
        // The picker does not open at once, so real time has to pass between frames. The limit of
        // 2000 rounds of a millisecond makes a picker that never opens fail the test after a few
        // seconds instead of hanging it.
        for (int i = 0; i < 2000 && !run.scene().Find(AccountChooser::kName); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            run.Frames(1);
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // picker being there.
        ASSERT_NE(run.scene().Find(AccountChooser::kName), nullptr) << "the picker did not open";
    }

    // Declared before run, which takes its path: members are built in this order and destroyed in
    // reverse, so the engine goes before its directory does.
    TempDir dir;
    SigninEngine run{dir.path()};
};

TEST_F(AccountChooserTest, APressOnAnAccountSignsItIn) {
    engine::GameObject* account = run.scene().Find("GoogleAccount0");
    ASSERT_NE(account, nullptr);
    const engine::Rect at = account->GetComponent<engine::RectTransform>()->ScreenRect();
    // Press below is given only a name, so this is what shows that a real pointer at the button's
    // centre would land on it.
    EXPECT_EQ(run.engine().HitTest({at.x + at.width / 2, at.y + at.height / 2}), account)
        << "the window's pointer reaches it over the sign-in screen";
    run.Press("GoogleAccount0");
    run.Settle();
    EXPECT_EQ(run.scene().buildIndex(), 1);
    EXPECT_FALSE(run.signin()->kullaniciIDnormal.empty());
    EXPECT_EQ(run.scene().Find(AccountChooser::kName), nullptr);
}

TEST_F(AccountChooserTest, CancelOrLeavingThePickerCancelsTheSignIn) {
    run.Press("GoogleAccountCancel");
    run.Settle();
    EXPECT_EQ(run.signin()->messages.back(), "Canceled");
    EXPECT_EQ(run.scene().Find(AccountChooser::kName), nullptr);

    // The same screen has to be able to start a second sign-in after a cancelled one.
    run.Press("OnSignIn");
    for (int i = 0; i < 2000 && !run.scene().Find(AccountChooser::kName); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        run.Frames(1);
    }
    run.engine().LoadScene(SigninScene::kBuildIndex);  // the picker's scene goes, unanswered
    run.Settle();
    EXPECT_EQ(run.signin()->messages.back(), "Canceled") << "no sign-in is left waiting";
    EXPECT_EQ(run.scene().buildIndex(), 0);
}

engine::Rect Bounds(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Strict comparisons let rectangles share an edge: one from 0 to 10 and one starting at 10 do not
// overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

int Brightness(Rgba c) { return c.r + c.g + c.b; }

TEST_F(AccountChooserTest, ItIsAnOpaqueDialogOverTheDimmedSignInScreen) {
    std::vector<engine::Rect> parts;
    for (const char* name : {"GoogleAccountTitle", "GoogleAccount0", "GoogleAccountCancel"}) {
        const engine::GameObject* part = run.scene().Find(name);
        ASSERT_NE(part, nullptr) << name;
        parts.push_back(part->GetComponent<engine::RectTransform>()->ScreenRect());
        // Compares the newest part with those before it, so each pair is looked at once.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i)
            EXPECT_FALSE(Overlap(parts[i], parts.back())) << name;
    }
    engine::Rect dialog = parts[0];
    for (const engine::Rect& r : parts) dialog = Bounds(dialog, r);

    engine::GameObject& picker = *run.scene().Find(AccountChooser::kName);
    engine::GameObject& screen = *run.scene().Find("Canvas");
    const ScenePicture shown = ScenePicture::Draw(run.engine());
    // Three pictures are needed: both layers, the picker alone, and the sign-in screen alone. Each
    // object is switched back on before the next picture so that only one thing differs.
    screen.SetActive(false);
    const ScenePicture alone = ScenePicture::Draw(run.engine());
    screen.SetActive(true);
    picker.SetActive(false);
    const ScenePicture undimmed = ScenePicture::Draw(run.engine());
    picker.SetActive(true);

    EXPECT_EQ(shown.Differing(alone, dialog), 0) << "nothing of the sign-in screen shows through the dialog";
    const engine::Screen& s = run.engine().screen();
    // Screen y grows upwards, so the strip from 0 to the dialog's y lies below it. One pixel is
    // left out on either side for the dialog's edge.
    const engine::Rect below{0, 0, static_cast<float>(s.width), dialog.y - 1};
    const engine::Rect above{0, dialog.y + dialog.height + 1, static_cast<float>(s.width),
                             static_cast<float>(s.height) - dialog.y - dialog.height - 1};
    for (const engine::Rect& outside : {below, above}) {
        EXPECT_GT(outside.height, 0);
        EXPECT_EQ(shown.Count(outside, [](Rgba c) { return Brightness(c) > 400; }), 0)
            << "the screen around the dialog is dimmed";
    }
    // Without this the zero counts above would prove little: the same strip does hold over 500
    // bright pixels once the picker is gone.
    EXPECT_GT(undimmed.Count(above, [](Rgba c) { return Brightness(c) > 400; }), 500)
        << "where the sign-in screen has its light title";
}

}  // namespace
