/*
 * Runs EmbeddedServices as a whole, so that the database, the sign-ins and the dependency check
 * meet over one data directory and one main thread. The fixture's Run pumps that thread until a
 * task is done. The cases look at what lies between the services: the signed-in user decides which
 * database paths may be written, and a Google token turns into a separate account. The last test
 * builds the services by name through CreateServices.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ServicesFactory.h"
#include "platform/services/AuthError.h"
#include "platform/services/DatabaseErrorCode.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "support/ServicesTestSupport.h"

namespace services {
namespace {

using test_support::FirstCauseCode;
using test_support::TempDir;

class EmbeddedServicesTest : public ::testing::Test {
  protected:
    // Ignores whether PumpUntil gave up, so a caller has to check the returned task.
    template <class T>
    Task<T> Run(const Task<T>& task) {
        test_support::PumpUntil(services->MainThread(), [&] { return task.IsCompleted(); });
        return task;
    }
    // Gives 0 for a write that went through, otherwise the error's code.
    int Write(const std::string& path) {
        return FirstCauseCode(Run(services->DefaultDatabase().GetReference(path).SetValueAsync(1)));
    }

    TempDir dir;
    engine::Log log;
    // The fixture does not make "data" itself; the dependency check has to.
    std::unique_ptr<EmbeddedServices> services = std::make_unique<EmbeddedServices>(dir / "data", log);
};

TEST_F(EmbeddedServicesTest, DependencyCheckMakesTheDataDirectoryOrSaysWhyItCannot) {
    Task<DependencyStatus> check = Run(services->Dependencies().CheckAndFixDependenciesAsync());
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
    EXPECT_EQ(DependencyStatusName(check.Result()), "Available");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));

    // No directory can be made below a plain file, whatever rights the test runs with.
    std::ofstream(dir / "plain-file") << "x";
    EmbeddedServices blocked(dir / "plain-file" / "data", log);
    Task<DependencyStatus> refused = blocked.Dependencies().CheckAndFixDependenciesAsync();
    // Run would pump the fixture's services, but blocked has a main thread of its own. The refusal
    // then arrives as a result of the check, not as a fault.
    test_support::PumpUntil(blocked.MainThread(), [&] { return refused.IsCompleted(); });
    ASSERT_TRUE(refused.IsCompletedSuccessfully());
    EXPECT_EQ(refused.Result(), DependencyStatus::UnavailableInvalid);
    EXPECT_EQ(DependencyStatusName(refused.Result()), "UnavailableInvalid");
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().level, engine::LogLevel::Warning);
    EXPECT_NE(log.Entries().back().text.find("plain-file"), std::string::npos);
}

TEST_F(EmbeddedServicesTest, PlayersWriteTheirRecordsOnlyUnderTheirOwnId) {
    const int denied = static_cast<int>(DatabaseErrorCode::PermissionDenied);
    EXPECT_EQ(Write("users/someone/xp"), denied) << "nobody signed in";
    User me = Run(services->DefaultAuth().SignInAnonymouslyAsync()).Result();
    EXPECT_EQ(Write("users/" + me.UserId + "/xp"), 0);
    EXPECT_EQ(Write("userssolitare/" + me.UserId), 0);
    EXPECT_EQ(Write("users/someone/xp"), denied);
    EXPECT_EQ(Write("userssolitare/someone/kullanicizaman"), denied);
    EXPECT_EQ(Write("users"), denied) << "a whole tree holds other players' records";
    // Null at the root would delete every player's records, so it is refused like the write to
    // "users".
    EXPECT_EQ(FirstCauseCode(Run(services->DefaultDatabase().RootReference().SetValueAsync(nullptr))),
              denied);
    EXPECT_EQ(Write("settings/volume"), 0) << "other trees are not per player";
    // The same path was writable a moment ago; the right ends with the sign-in.
    services->DefaultAuth().SignOut();
    EXPECT_EQ(Write("users/" + me.UserId + "/xp"), denied);
}

TEST_F(EmbeddedServicesTest, GoogleIdTokenSignsInToAnAccountWhoseIdDiffersFromTheGoogleId) {
    GoogleSignIn& google = services->DefaultGoogleSignIn();
    // Starts from the defaults, so the settings below are the only ones changed.
    google.Configuration() = GoogleSignInConfiguration{};
    google.Configuration().WebClientId = "client";
    google.Configuration().RequestIdToken = true;
    services->GoogleAccounts().AnswerNextSignIn(
        SignInAnswer::Account({"55501", "Ece", "ece@example.com", ""}));
    GoogleSignInUser account = Run(google.SignIn()).Result();

    User user =
        Run(services->DefaultAuth().SignInWithCredentialAsync(Credential::Google(account.IdToken))).Result();
    EXPECT_NE(user.UserId, account.UserId);
    EXPECT_EQ(user.DisplayName, "Ece");
    EXPECT_FALSE(user.IsAnonymous);

    // A game sign-in without a token still gives an account, but the credential made from its
    // empty IdToken is refused and signs nobody in.
    google.Configuration().UseGameSignIn = true;
    google.Configuration().RequestIdToken = false;
    GoogleSignInUser gamesAccount = Run(google.SignIn()).Result();
    Task<User> withoutToken =
        Run(services->DefaultAuth().SignInWithCredentialAsync(Credential::Google(gamesAccount.IdToken)));
    EXPECT_EQ(FirstCauseCode(withoutToken), static_cast<int>(AuthError::InvalidCredential));
}

TEST_F(EmbeddedServicesTest, BusyUntilEveryTaskAndContinuationHasRun) {
    services->SetLatency(std::chrono::milliseconds(100));
    bool continued = false;
    // Nothing here keeps the task after this statement; the continuation must run all the same.
    services->DefaultDatabase().GetReference("a").GetValueAsync().ContinueWithOnMainThread(
        [&](const Task<DataSnapshot>&) { continued = true; });
    EXPECT_TRUE(services->Busy());
    // Busy has to stay true until the continuation has run. Were it to end with the task, the
    // check below could fail.
    ASSERT_TRUE(test_support::PumpUntil(services->MainThread(), [&] { return !services->Busy(); }));
    EXPECT_TRUE(continued);
}

TEST(ServicesFactory, TheBackendIsASetting) {
    TempDir dir;
    engine::Log log;
    std::unique_ptr<Services> made = CreateServices(ServicesSettings{"embedded", dir.path()}, log);
    EXPECT_NE(dynamic_cast<EmbeddedServices*>(made.get()), nullptr);
    try {
        // FAIL is reached only when nothing is thrown; an exception of another type is not caught
        // here and fails the test as well.
        CreateServices(ServicesSettings{"cloud", dir.path()}, log);
        FAIL() << "an unknown backend must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"cloud\""), std::string::npos);
    }
}

}  // namespace
}  // namespace services
