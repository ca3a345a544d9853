#include <gtest/gtest.h>

#include "app/GoogleChooser.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AccountChooser.h"
#include "support/SigninEngine.h"
#include "support/TempDir.h"

namespace {

using test_support::SigninEngine;
using test_support::TempDir;

class AccountChooserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.Settle();
        GoogleChooser::Install(run.services().GoogleAccounts(), run.engine());
        run.Press("OnSignIn");
        for (int i = 0; i < 2000 && !run.scene().Find(AccountChooser::kName); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            run.Frames(1);
        }
        ASSERT_NE(run.scene().Find(AccountChooser::kName), nullptr) << "the picker did not open";
    }

    TempDir dir;
    SigninEngine run{dir.path()};
};

TEST_F(AccountChooserTest, APressOnAnAccountSignsItIn) {
    engine::GameObject* account = run.scene().Find("GoogleAccount0");
    ASSERT_NE(account, nullptr);
    const engine::Rect at = account->GetComponent<engine::RectTransform>()->ScreenRect();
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

}  // namespace
