/*
 * Runs the sign-in component in a whole engine with the embedded services, from start-up to the
 * game scene and back. Building the engine or pressing a control starts asynchronous work, Settle
 * lets it finish, and the tests then look at the scene index, the log, the status lines and the
 * account fields; index 0 is the sign-in screen and 1 the game. What is remembered between starts
 * lies in the temporary directory, so a restart is played by destroying one engine and building
 * another on the same directory.
 */
#include <gtest/gtest.h>

#include "leaderboard/SigninSampleScript.h"
#include "support/SigninEngine.h"
#include "support/TempDir.h"

namespace {

using services::GoogleProfile;
using services::SignInAnswer;
using services::SignInStatus;
using test_support::SigninEngine;
using test_support::TempDir;

const GoogleProfile kAda{"g-ada", "Ada", "ada@example.com", "http://127.0.0.1:9/ada.png"};

bool LoadingPanelUp(SigninEngine& run) {
    const engine::GameObject* panel =
        run.scene().FindIncludingInactive(SigninSampleScript::kLoadingPanelName);
    return panel && panel->ActiveInHierarchy();
}

TEST(SigninSampleScriptTest, AFreshStartChecksTheServicesAndWaitsForThePlayer) {
    TempDir dir;
    SigninEngine run(dir.path());
    // Asked before Settle, while the check is still pending; afterwards the panel must be down.
    EXPECT_TRUE(LoadingPanelUp(run)) << "up while the check runs";
    run.Settle();
    EXPECT_TRUE(run.Logged("\nDependency Available Available"));
    EXPECT_TRUE(run.Logged("null")) << "the absent current user";
    EXPECT_FALSE(run.Logged("current user null değil"));
    EXPECT_FALSE(LoadingPanelUp(run));
    EXPECT_EQ(run.scene().buildIndex(), 0);
    // The list holds the bare line, while the log entry has a line break in front of each status
    // line.
    EXPECT_EQ(run.signin()->messages, (std::deque<std::string>{"Dependency Available Available"}));
}

TEST(SigninSampleScriptTest, AnAnonymousPlayerIsSignedInAgainAtTheNextStart) {
    TempDir dir;
    std::string uid;
    {
        // The inner block destroys the first engine before the second opens the same directory;
        // uid lives outside it for the comparison.
        SigninEngine run(dir.path());
        run.Settle();
        run.Press("AnonymousSignIn");
        run.Settle();
        ASSERT_EQ(run.scene().buildIndex(), 1);
        uid = run.services().DefaultAuth().CurrentUser()->UserId;
        EXPECT_TRUE(run.Logged("User signed in successfully:  (" + uid + ")"));
        EXPECT_EQ(run.signin()->kullaniciID, "") << "an anonymous sign-in fills no account field";
    }
    SigninEngine again(dir.path());
    again.Settle();
    EXPECT_TRUE(again.Logged("current user null değil"));
    EXPECT_EQ(again.scene().buildIndex(), 1) << "no tap needed";
    // The same id shows that the stored account came back and that no new anonymous one was made.
    EXPECT_EQ(again.services().DefaultAuth().CurrentUser()->UserId, uid);
    EXPECT_NE(again.scene().FindObjectOfType<SigninSampleScript>(), nullptr) << "kept into the game";
}

TEST(SigninSampleScriptTest, AGooglePlayerFillsTheAccountFieldsAndIsSignedInSilentlyAtTheNextStart) {
    TempDir dir;
    // The first round signs in by hand; the second does nothing but start and must reach the same
    // state.
    for (int start = 0; start < 2; ++start) {
        SigninEngine run(dir.path());
        if (start == 0)
            run.SignInWithGoogle(kAda);
        else
            run.Settle();
        ASSERT_EQ(run.scene().buildIndex(), 1) << "start " << start;
        const SigninSampleScript& s = *run.signin();
        EXPECT_EQ(s.messages.back(), "Sign In veri Successful.");
        // The list holds five lines, so the dependency line has been pushed out by now and the
        // front is the start of the Google sign-in.
        EXPECT_EQ(s.messages.front(), start == 0 ? "Calling SignIn" : "Calling SignIn Silently");
        // Two ids are kept apart: kullaniciID comes from the authentication service,
        // kullaniciIDnormal from the Google account.
        EXPECT_EQ(s.kullaniciID, run.services().DefaultAuth().CurrentUser()->UserId);
        EXPECT_NE(s.kullaniciID, s.kullaniciIDnormal);
        EXPECT_EQ(s.kullaniciIDnormal, kAda.id);
        EXPECT_EQ(s.kullaniciadi, kAda.name);
        EXPECT_EQ(s.kullanicifoto, kAda.pictureUrl);
        for (const auto& entry : run.engine().log().Entries())
            EXPECT_EQ(entry.text.find("eyJ"), std::string::npos)
                << "the ID token reached the log: " << entry.text;
    }
}

TEST(SigninSampleScriptTest, ACancelledOrFailedGoogleSignInLoadsNothing) {
    struct Case {
        SignInAnswer answer;
        std::string status;
        std::string error;  // empty: none expected
    };
    const Case cases[] = {
        {SignInAnswer::Cancel(), "Canceled", ""},
        {SignInAnswer::Failure(SignInStatus::NetworkError, "offline"), "Got Error: NetworkError offline",
         "Hata Mesajı=>>>>>NetworkError offline"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        SigninEngine run(dir.path());
        run.Settle();
        run.services().GoogleAccounts().AnswerNextSignIn(c.answer);
        run.Press("OnSignIn");
        run.Settle();
        EXPECT_EQ(run.signin()->messages.back(), c.status);
        if (!c.error.empty()) {
            EXPECT_TRUE(run.Logged(c.error));
        }
        EXPECT_TRUE(run.Logged("---- OnAuthenticationFinished sonu ----"));
        EXPECT_EQ(run.scene().buildIndex(), 0);
        EXPECT_EQ(run.signin()->kullaniciID, "");
        EXPECT_FALSE(run.services().DefaultAuth().CurrentUser());
    }
}

TEST(SigninSampleScriptTest, AFailedSilentSignInAtStartUpGivesTheScreenBackToThePlayer) {
    TempDir dir;
    {
        SigninEngine first(dir.path());
        first.SignInWithGoogle(kAda);
    }
    SigninEngine run(dir.path());
    // Set after construction and still in time: the silent sign-in follows the dependency check,
    // which finishes during Settle.
    run.services().GoogleAccounts().AnswerNextSignIn(
        SignInAnswer::Failure(SignInStatus::NetworkError, "offline"));
    run.Settle();
    EXPECT_TRUE(run.Logged("current user null değil"));
    EXPECT_EQ(run.signin()->messages.back(), "Got Error: NetworkError offline");
    EXPECT_EQ(run.scene().buildIndex(), 0);
    EXPECT_FALSE(LoadingPanelUp(run)) << "the loading panel would stay up for good";
}

TEST(SigninSampleScriptTest, TheStatusListKeepsTheLastFiveLines) {
    TempDir dir;
    SigninEngine run(dir.path());
    run.Settle();
    // Together with the dependency line from the start these make six, so the oldest is dropped
    // and the last log entry shows five.
    for (const char* control : {"OnSignOut", "OnDisconnect", "OnSignOut", "OnDisconnect", "OnSignOut"})
        run.Press(control);
    EXPECT_EQ(run.signin()->messages.size(), 5u);
    const auto entries = run.engine().log().Entries();
    EXPECT_EQ(entries.back().text,
              "\nCalling SignOut\nCalling Disconnect\nCalling SignOut\nCalling Disconnect\nCalling SignOut");
}

TEST(SigninSampleScriptTest, ALaterCopyRemovesItselfAndChecksNothing) {
    TempDir dir;
    SigninEngine run(dir.path());
    run.Settle();
    SigninSampleScript* kept = run.signin();
    run.engine().LoadScene(SigninScene::kBuildIndex);  // the sign-in screen again, with the instance alive
    run.Settle();
    EXPECT_EQ(run.signin(), kept);
    EXPECT_EQ(run.scene().FindObjectsOfType<SigninSampleScript>().size(), 1u);
    EXPECT_EQ(run.CountLogged("\nDependency Available Available"), 1) << "the copy must not check again";
}

TEST(SigninSampleScriptTest, ClosingTheAccountSignsOutAndStartsANewSignInComponent) {
    TempDir dir;
    SigninEngine run(dir.path());
    run.SignInWithGoogle(kAda);
    ASSERT_EQ(run.scene().buildIndex(), 1);
    // A Ref compares equal to null once its object is destroyed, where a plain pointer would
    // dangle.
    const engine::Ref<SigninSampleScript> old(run.signin());
    // Time stands still as in a paused game; closing the account must set it running again for the
    // sign-in screen.
    run.engine().time().timeScale = 0;
    run.Press("HesabiKapat");
    run.Settle();
    EXPECT_EQ(run.scene().buildIndex(), 0);
    EXPECT_EQ(run.engine().time().timeScale, 1);
    ASSERT_NE(run.signin(), nullptr);
    EXPECT_EQ(old, nullptr) << "destroyed at once";
    EXPECT_EQ(run.signin()->kullaniciID, "");
    EXPECT_FALSE(run.services().DefaultAuth().CurrentUser());
    EXPECT_FALSE(LoadingPanelUp(run));
}

// The static instance lasts as long as the test process, so it must be cleared with its engine.
// Otherwise the next engine's component would meet a dangling pointer and could take itself for a
// later copy.
TEST(SigninSampleScriptTest, TheKeptInstanceIsNoneOnceItsEngineHasGone) {
    TempDir dir;
    {
        SigninEngine run(dir.path());
        EXPECT_NE(SigninSampleScript::instance, nullptr);
    }
    EXPECT_EQ(SigninSampleScript::instance, nullptr);
}

}  // namespace
