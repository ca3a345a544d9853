/*
 * Signs players in through EmbeddedGoogleSignIn and checks which account comes out, whether a
 * token goes with it, and what is left on disk. The account comes from a first-run profile named
 * after USER, from a scripted answer, or from a chooser callback, and the last one used is kept
 * for silent sign-in. The fixture shares its installation key with the providers it makes, so a
 * test can verify a token itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "platform/services/embedded/EmbeddedGoogleSignIn.h"
#include "platform/services/embedded/IdToken.h"
#include "support/ServicesTestSupport.h"

namespace services {
namespace {

using test_support::Await;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::UnixNow;

// google is declared after the members MakeProvider reads, and is built before SetUp runs. USER is
// changed only then, so the profile name "Deniz" shows that the provider reads USER after its
// construction.
class EmbeddedGoogleSignInTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied before setenv, which may invalidate the text getenv points to. An unset USER
        // stays nullopt, and TearDown then unsets it again instead of leaving a value behind.
        if (const char* user = std::getenv("USER")) savedUser_ = user;
        ::setenv("USER", "Deniz", 1);
        google->Configuration().WebClientId = "web-client-1";
        google->Configuration().RequestIdToken = true;
    }
    void TearDown() override {
        if (savedUser_) {
            ::setenv("USER", savedUser_->c_str(), 1);
        } else {
            ::unsetenv("USER");
        }
    }
    // A second call gives a provider over the same directory and key, which plays the next run of
    // the program.
    std::unique_ptr<EmbeddedGoogleSignIn> MakeProvider() {
        return std::make_unique<EmbeddedGoogleSignIn>(dispatcher, dir.path(), log, key);
    }
    // For faulted tasks only: Exception() is dereferenced unchecked, and at(0) throws when there
    // is no inner error.
    const Error& FirstCause(const Task<GoogleSignInUser>& task) { return task.Exception()->inner.at(0); }

    TempDir dir;
    engine::Log log;
    std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
    std::shared_ptr<InstallationKey> key = std::make_shared<InstallationKey>(dir / "signin.key", log);
    std::unique_ptr<EmbeddedGoogleSignIn> google = MakeProvider();

  private:
    std::optional<std::string> savedUser_;
};

TEST_F(EmbeddedGoogleSignInTest, FirstRunProfileSignsInAndSilentSignInNeedsAnEarlierOne) {
    Task<GoogleSignInUser> silent = Await(*dispatcher, google->SignInSilently());
    ASSERT_TRUE(silent.IsFaulted());
    EXPECT_EQ(FirstCause(silent).kind, ErrorKind::SignIn);
    EXPECT_EQ(SignInStatusName(static_cast<SignInStatus>(FirstCause(silent).code)), "SignInRequired");

    Task<GoogleSignInUser> signIn = Await(*dispatcher, google->SignIn());
    ASSERT_TRUE(signIn.IsCompletedSuccessfully());
    const GoogleSignInUser& user = signIn.Result();
    EXPECT_EQ(user.DisplayName, "Deniz");
    EXPECT_EQ(user.Email, "deniz@localhost");
    EXPECT_EQ(user.UserId.size(), 21u);
    EXPECT_EQ(user.ImageUrl, "");
    std::optional<IdToken::Claims> claims = IdToken::Verify(user.IdToken, key->Get(), UnixNow());
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->subject, user.UserId);
    EXPECT_EQ(claims->audience, "web-client-1");
    EXPECT_TRUE(log.Contains("Made the local Google account \"Deniz\""));

    google = MakeProvider();
    // The provider is new, so the request for a token is made again; the account itself comes from
    // the earlier run.
    google->Configuration().RequestIdToken = true;
    Task<GoogleSignInUser> again = Await(*dispatcher, google->SignInSilently());
    ASSERT_TRUE(again.IsCompletedSuccessfully()) << "the last account is remembered by the next run";
    EXPECT_EQ(again.Result().UserId, user.UserId);
    EXPECT_FALSE(again.Result().IdToken.empty());

    google->SignOut();
    EXPECT_TRUE(Await(*dispatcher, google->SignInSilently()).IsFaulted());
    // Not awaited: Disconnect follows at once and must still leave no account for silent sign-in.
    google->SignIn();
    google->Disconnect();
    EXPECT_TRUE(Await(*dispatcher, google->SignInSilently()).IsFaulted());
}

TEST_F(EmbeddedGoogleSignInTest, ScriptedAnswersDecideTheNextSignInOnly) {
    google->AnswerNextSignIn(
        SignInAnswer::Account({"4242", "Ece", "ece@example.com", "https://pics/ece.png"}));
    Task<GoogleSignInUser> account = Await(*dispatcher, google->SignIn());
    ASSERT_TRUE(account.IsCompletedSuccessfully());
    EXPECT_EQ(account.Result().UserId, "4242");
    EXPECT_EQ(account.Result().ImageUrl, "https://pics/ece.png");
    EXPECT_EQ(Await(*dispatcher, google->SignInSilently()).Result().UserId, "4242")
        << "a scripted account is kept";

    google->AnswerNextSignIn(SignInAnswer::Cancel());
    EXPECT_TRUE(Await(*dispatcher, google->SignIn()).IsCanceled());

    // The script also takes hold of a silent sign-in, which would otherwise succeed with the kept
    // account 4242.
    google->AnswerNextSignIn(SignInAnswer::Failure(SignInStatus::NetworkError, "no network"));
    Task<GoogleSignInUser> failed = Await(*dispatcher, google->SignInSilently());
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_EQ(FirstCause(failed).code, static_cast<int>(SignInStatus::NetworkError));
    EXPECT_EQ(FirstCause(failed).message, "no network");
    EXPECT_EQ(failed.Exception()->ToString(),
              "One or more errors occurred.\n ---> Sign-in error NetworkError: no network");

    // Neither the cancel nor the failure made the provider forget the account.
    EXPECT_EQ(Await(*dispatcher, google->SignIn()).Result().UserId, "4242")
        << "the script covered one sign-in";
}

TEST_F(EmbeddedGoogleSignInTest, ChooserGetsTheProfilesOnTheMainThreadAndMayAnswerLaterFromAnyThread) {
    std::vector<GoogleProfile> offered;
    std::function<void(SignInAnswer)> answer;
    std::thread::id chooserThread;
    // Stores the reply and returns without calling it, as a picker does that waits for the player.
    google->SetChooser([&](std::vector<GoogleProfile> profiles, std::function<void(SignInAnswer)> reply) {
        chooserThread = std::this_thread::get_id();
        offered = std::move(profiles);
        answer = std::move(reply);
    });
    Task<GoogleSignInUser> task = google->SignIn();
    test_support::PumpUntil(dispatcher->MainThread(), [&] { return answer != nullptr; });
    EXPECT_EQ(chooserThread, std::this_thread::get_id());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].name, "Deniz");
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(dispatcher->Busy()) << "a sign-in waiting for the player is pending";

    // The join ends the reply's call before this thread goes on, so answer and offered are not
    // used by both threads at once.
    std::thread([&] { answer(SignInAnswer::Account(offered[0])); }).join();
    Await(*dispatcher, task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result().UserId, offered[0].id);

    Task<GoogleSignInUser> dropped = google->SignIn();
    // Clears the used reply so the wait below sees the new one. The chooser runs while this thread
    // pumps, so the new reply cannot have arrived yet.
    answer = nullptr;
    test_support::PumpUntil(dispatcher->MainThread(), [&] { return answer != nullptr; });
    answer = nullptr;  // the picker closed without an answer
    // Destroying the last copy of the reply has to cancel the sign-in, which would otherwise stay
    // pending.
    Await(*dispatcher, dropped);
    EXPECT_TRUE(dropped.IsCanceled());
}

TEST_F(EmbeddedGoogleSignInTest, NoIdTokenUnlessRequested) {
    google->Configuration().RequestIdToken = false;
    google->Configuration().UseGameSignIn = true;
    Task<GoogleSignInUser> task = Await(*dispatcher, google->SignIn());
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result().IdToken.empty());
    EXPECT_FALSE(task.Result().UserId.empty());
}

TEST_F(EmbeddedGoogleSignInTest, KeyIsPrivateAndTokensAreNeitherLoggedNorStored) {
    std::string token = Await(*dispatcher, google->SignIn()).Result().IdToken;
    // Searching for an empty token would match every line and file below.
    ASSERT_FALSE(token.empty());
    struct stat info {};
    ASSERT_EQ(::stat((dir / "signin.key").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const engine::LogEntry& line : log.Entries()) EXPECT_EQ(line.text.find(token), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(ReadFile(entry.path()).find(token), std::string::npos) << entry.path();
    }

    ::chmod((dir / "signin.key").c_str(), 0644);
    // Loading the key again must both give the same key and narrow the mode from 0644 to 0600.
    InstallationKey reloaded(dir / "signin.key", log);
    EXPECT_EQ(reloaded.Get(), key->Get()) << "the key survives a restart";
    ASSERT_EQ(::stat((dir / "signin.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a key readable by others is made private again";
}

}  // namespace
}  // namespace services
