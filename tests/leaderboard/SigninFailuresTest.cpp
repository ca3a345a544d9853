// The sign-in component against services whose every answer a test decides: failed and cancelled
// checks and sign-ins that the embedded services never give.

#include <gtest/gtest.h>

#include "leaderboard/SigninSampleScript.h"
#include "platform/services/Promise.h"
#include "platform/services/SignInStatus.h"
#include "platform/services/embedded/CurlHttp.h"
#include "platform/services/embedded/EmbeddedDatabase.h"
#include "support/SigninEngine.h"
#include "support/TempDir.h"

namespace {

using namespace services;
using test_support::SigninEngine;
using test_support::TempDir;

constexpr const char* kToken = "the-secret-id-token";

// How a task of the fakes ends.
struct Outcome {
    enum class Kind { Succeed, Fail, Cancel } kind = Kind::Succeed;
    // Read by End when kind is Fail and ignored otherwise.
    Error error;
    static Outcome Fail(Error e) { return {Kind::Fail, std::move(e)}; }
    static Outcome Cancel() { return {Kind::Cancel, {}}; }
};

// Gives back a task that has already ended. Exactly one of the three branches matches, and result
// is used just for Succeed; a failed or cancelled task drops it.
template <class T>
Task<T> End(const std::shared_ptr<Dispatcher>& dispatcher, const Outcome& outcome, T result) {
    Promise<T> promise(dispatcher);
    if (outcome.kind == Outcome::Kind::Succeed) promise.SetResult(std::move(result));
    if (outcome.kind == Outcome::Kind::Fail) promise.SetException(outcome.error);
    if (outcome.kind == Outcome::Kind::Cancel) promise.SetCanceled();
    return promise.GetTask();
}

// The fake services hold this by reference and read it at each call, so it must outlive them. One
// test fills it by position, so the order of the members matters.
struct Script {
    Outcome check;
    DependencyStatus status = DependencyStatus::Available;
    std::optional<User> current;
    Outcome anonymous;
    Outcome credential;
    std::vector<std::string> tokensSeen;  // what the credential sign-in received
};

// One object plays four roles and hands itself out as the dependency check, the authentication and
// the Google sign-in. Database and HTTP are the embedded ones. A sign-in does not change the
// current user: CurrentUser gives what the script holds until SignOut clears it there.
class FakeServices final : public Services, DependencyCheck, Auth, GoogleSignIn {
  public:
    FakeServices(const std::filesystem::path& dir, engine::Log& log, Script& script)
        : script_(script), database_(TaskDispatcher(), dir, log), http_(TaskDispatcher()) {}

    DependencyCheck& Dependencies() override { return *this; }
    Auth& DefaultAuth() override { return *this; }
    Database& DefaultDatabase() override { return database_; }
    GoogleSignIn& DefaultGoogleSignIn() override { return *this; }
    Http& DefaultHttp() override { return http_; }

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override {
        return End(TaskDispatcher(), script_.check, script_.status);
    }
    std::optional<User> CurrentUser() const override { return script_.current; }
    Task<User> SignInAnonymouslyAsync() override {
        return End(TaskDispatcher(), script_.anonymous, User{"anon-1", "", "", true});
    }
    Task<User> SignInWithCredentialAsync(const Credential& credential) override {
        // Recorded before the outcome is applied, so a refused sign-in leaves its token here too.
        script_.tokensSeen.push_back(credential.IdToken());
        return End(TaskDispatcher(), script_.credential, User{"service-1", "Ada", "ada@example.com", false});
    }
    Task<User> CreateUserWithEmailAndPasswordAsync(const std::string&, const std::string&) override {
        return Unused<User>();
    }
    Task<User> SignInWithEmailAndPasswordAsync(const std::string&, const std::string&) override {
        return Unused<User>();
    }
    Task<void> UpdateUserProfileAsync(const User&, const UserProfile&) override { return Unused<void>(); }
    void SignOut() override { script_.current.reset(); }

    Task<GoogleSignInUser> SignIn() override { return Google(); }
    Task<GoogleSignInUser> SignInSilently() override { return Google(); }
    void Disconnect() override {}

  private:
    using GoogleSignIn::SignOut;
    // The interactive and the silent sign-in both succeed with this user, which leaves the
    // credential step as the one that can fail afterwards.
    Task<GoogleSignInUser> Google() {
        Promise<GoogleSignInUser> promise(TaskDispatcher());
        promise.SetResult(GoogleSignInUser{"Ada", "ada@example.com", kToken, "g-ada", ""});
        return promise.GetTask();
    }
    template <class T>
    Task<T> Unused() {
        // A test that strays into one of these calls gets a failed task with a clear message
        // instead of a made-up user.
        return Promise<T>::Faulted(TaskDispatcher(), Error::General("not part of these tests"));
    }

    Script& script_;
    EmbeddedDatabase database_;
    CurlHttp http_;
};

class SigninFailuresTest : public ::testing::Test {
  protected:
    void Start() {
        // The factory puts the fakes in place of the engine's usual services and gives them the
        // engine's own log. A test has to fill the script before calling Start, because the Settle
        // below already runs the dependency check and any sign-in at start-up.
        run = std::make_unique<SigninEngine>(dir.path(), [this](engine::Log& log) {
            return std::make_unique<FakeServices>(dir.path(), log, script);
        });
        run->Settle();
    }
    const std::deque<std::string>& Messages() { return run->signin()->messages; }
    bool LoadingPanelUp() {
        // The search includes inactive objects, so false can mean a hidden panel as well as an
        // absent one.
        const engine::GameObject* panel =
            run->scene().FindIncludingInactive(SigninSampleScript::kLoadingPanelName);
        return panel && panel->ActiveInHierarchy();
    }

    TempDir dir;
    // Declared before run, so it is destroyed after the services that refer to it.
    Script script;
    std::unique_ptr<SigninEngine> run;
};

TEST_F(SigninFailuresTest, ACheckThatFailsStopsEverything) {
    struct Case {
        Outcome check;
        DependencyStatus status;
        const char* line;
    };
    // The third check succeeds as a task, but its status says that the services cannot be used,
    // and that has to stop the start just the same.
    const Case cases[] = {
        {Outcome::Fail(Error::General("the disk is gone")), DependencyStatus::Available,
         "Dependency check was not completed. Error : the disk is gone"},
        {Outcome::Cancel(), DependencyStatus::Available,
         "Dependency check was not completed. Error : The task was canceled."},
        {Outcome{}, DependencyStatus::UnavailableMissing,
         "Could not resolve all dependencies of the hosted services: UnavailableMissing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A remembered player is set on purpose: after a good check he would be signed in again at
        // once, so the absence of that log line shows that the check stopped it.
        script = Script{c.check, c.status, User{"anon-1", "", "", true}, {}, {}, {}};
        Start();
        EXPECT_EQ(Messages(), (std::deque<std::string>{c.line}));
        EXPECT_FALSE(run->Logged("current user null değil")) << "no sign-in is attempted";
        // After the failed check a sign-in press, a score and a leaderboard request, here with a
        // null argument, must all leave the scene as it is. The press also logs why nothing
        // happened.
        run->Press("AnonymousSignIn");
        run->signin()->OyunSonuDatabaseUpdate(10);
        run->signin()->LoadLeaderboard(nullptr);
        run->Settle();
        EXPECT_TRUE(run->Logged(
            "SignInAnonymouslyAsync encountered an error: the authentication service is not available"));
        EXPECT_EQ(run->scene().buildIndex(), 0);
        // The engine has to go before the next round overwrites the script it reads and opens the
        // same directory again.
        run.reset();
    }
}

TEST_F(SigninFailuresTest, ACredentialSignInThatDoesNotSucceedChangesNothing) {
    struct Case {
        const char* what;
        Outcome credential;
        std::optional<std::string> status;  // the status line added after the Google lines
    };
    const Case cases[] = {
        {"cancelled", Outcome::Cancel(), std::nullopt},
        {"code 0", Outcome::Fail(Error::Service(0, "odd")), std::nullopt},
        {"no service error", Outcome::Fail(Error::General("socket closed")), std::nullopt},
        {"code 17", Outcome::Fail(Error::Service(17, "blocked")), "\nError code = 17 Message = blocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script = Script{};
        script.credential = c.credential;
        Start();
        run->Press("OnSignIn");
        run->Settle();
        // The Google step succeeds in each case and leaves the pipi line last. Code 17 adds a line
        // after it, while a cancel, code 0 and an error that is not a service error add none.
        EXPECT_EQ(Messages().back(), c.status.value_or("pipi = Ada g-ada"));
        EXPECT_FALSE(run->Logged("Sign In veri Successful."));
        EXPECT_EQ(run->scene().buildIndex(), 0);
        // Both ids stay empty although Google has already answered with g-ada.
        EXPECT_EQ(run->signin()->kullaniciID, "");
        EXPECT_EQ(run->signin()->kullaniciIDnormal, "");
        run.reset();
    }
}

TEST_F(SigninFailuresTest, TheIdTokenGoesToTheCredentialAndNowhereElse) {
    Start();
    run->Press("OnSignIn");
    run->Settle();
    ASSERT_EQ(run->scene().buildIndex(), 1);
    EXPECT_EQ(script.tokensSeen, (std::vector<std::string>{kToken}));
    // This is the id from the authentication service; the Google account's own id is g-ada.
    EXPECT_EQ(run->signin()->kullaniciID, "service-1");
    for (const auto& entry : run->engine().log().Entries())
        EXPECT_EQ(entry.text.find(kToken), std::string::npos);
    for (const auto& line : Messages()) EXPECT_EQ(line.find(kToken), std::string::npos);
}

TEST_F(SigninFailuresTest, ARememberedAnonymousPlayerOfflineAtStartUpGetsTheSignInScreen) {
    for (const bool cancelled : {false, true}) {
        script = Script{};
        script.current = User{"anon-1", "", "", true};
        // The dependency check succeeds here, so the sign-in starts without a press. Whether it
        // fails or is cancelled, the player must end at the sign-in screen with the loading panel
        // down.
        script.anonymous = cancelled ? Outcome::Cancel() : Outcome::Fail(Error::Service(17, "offline"));
        Start();
        EXPECT_TRUE(run->Logged(
            cancelled ? "SignInAnonymouslyAsync was canceled."
                      : "SignInAnonymouslyAsync encountered an error: One or more errors occurred.\n "
                        "---> Service error 17: offline"));
        EXPECT_EQ(run->scene().buildIndex(), 0);
        EXPECT_FALSE(LoadingPanelUp());
        run.reset();
    }
}

}  // namespace
