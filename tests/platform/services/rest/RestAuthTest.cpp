// The REST authentication client against the authentication service's own emulator, and against a
// fault-injecting proxy in front of it for what the emulator never answers.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/services/AuthError.h"
#include "platform/services/Json.h"
#include "platform/services/rest/FaultProxy.h"
#include "platform/services/rest/HostedTestSupport.h"

namespace services::testing {
namespace {

// Asks for the token inside a call of the transport, as the database client does.
RestCall<void> AskToken(RestAuth& auth, bool refresh, RestAuth::Token& got) {
    // The token is written through the reference, so the caller has to keep `got` alive until the
    // transport has finished this call.
    got = co_await auth.FreshToken(refresh);
}

// Every client made here shares one transport, one data directory and one adjustable clock. Making
// a second client therefore stands for a later run of the program that finds the first one's
// stored session.
class RestAuthTest : public ::testing::Test {
  protected:
    RestAuthTest() : config(LocalConfig()) {}

    std::unique_ptr<RestAuth> MakeAuth(const HostedConfig& with) {
        // The clock reads `now` at each call, so moving the field also moves the time of clients
        // already made.
        return std::make_unique<RestAuth>(rig.dispatcher, rig.transport, with, rig.dir.path(), rig.log,
                                          [this] { return now; });
    }
    std::unique_ptr<RestAuth> MakeAuth() { return MakeAuth(config); }

    template <class T>
    Task<T> Done(const Task<T>& task) {
        return Await(*rig.dispatcher, task);
    }

    // A registered account's address, signed out again.
    std::string Registered(RestAuth& auth, const std::string& password) {
        // The address is new for each call, and the sign-out leaves callers with an account that
        // exists but with no current user.
        std::string email = FreshEmail("player");
        EXPECT_TRUE(
            Done(auth.CreateUserWithEmailAndPasswordAsync(email, password)).IsCompletedSuccessfully());
        auth.SignOut();
        return email;
    }

    std::string LoggedText() const {
        std::string all;
        for (const engine::LogEntry& entry : rig.log.Entries()) all += entry.text + "\n";
        return all;
    }

    ClientRig rig;
    HostedConfig config;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

TEST_F(RestAuthTest, AnonymousSignInIsRememberedInAFileOnlyTheUserMayRead) {
    std::unique_ptr<RestAuth> auth = MakeAuth();
    Task<User> signedIn = Done(auth->SignInAnonymouslyAsync());
    ASSERT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.Exception()->ToString();
    const User& user = signedIn.Result();
    EXPECT_TRUE(user.IsAnonymous);
    EXPECT_FALSE(user.UserId.empty());

    std::filesystem::path file = rig.dir / "hosted_session.json";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask keeps just the permission bits; 0600 lets the owner read and write and shuts out
    // group and others, because the file holds the refresh token.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    Json stored = Json::parse(ReadFile(file));
    std::string refreshToken = stored.at("refreshToken").get<std::string>();
    EXPECT_FALSE(refreshToken.empty());
    // The token belongs in the session file and must not turn up in the log.
    EXPECT_EQ(LoggedText().find(refreshToken), std::string::npos);

    // Another run: the same user, and signing in anonymously again keeps it.
    std::unique_ptr<RestAuth> later = MakeAuth();
    // The user is there straight after construction, before any sign-in call on this client.
    ASSERT_TRUE(later->CurrentUser().has_value());
    EXPECT_EQ(later->CurrentUser()->UserId, user.UserId);
    Task<User> again = Done(later->SignInAnonymouslyAsync());
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(again.Result().UserId, user.UserId);

    later->SignOut();
    EXPECT_FALSE(later->CurrentUser().has_value());
    // Work that the sign-out left on the transport has to be done before another client looks at
    // the directory, or it could still find the old session.
    Drain(rig.transport);
    EXPECT_FALSE(MakeAuth()->CurrentUser().has_value());
}

TEST_F(RestAuthTest, RegisterLogInAndRenameWithEMailAndPassword) {
    std::unique_ptr<RestAuth> auth = MakeAuth();
    std::string email = FreshEmail("ada");
    Task<User> created = Done(auth->CreateUserWithEmailAndPasswordAsync(email, "secret-1"));
    ASSERT_TRUE(created.IsCompletedSuccessfully()) << created.Exception()->ToString();
    EXPECT_FALSE(created.Result().IsAnonymous);
    EXPECT_EQ(created.Result().Email, email);

    Task<void> renamed = Done(auth->UpdateUserProfileAsync(created.Result(), UserProfile{"Ada"}));
    ASSERT_TRUE(renamed.IsCompletedSuccessfully()) << renamed.Exception()->ToString();
    EXPECT_EQ(auth->CurrentUser()->DisplayName, "Ada");
    // The check before this one reads the client's own copy of the user; the lookup shows that the
    // service stored the name too.
    Task<User> looked = Done(auth->LookUpCurrentUserAsync());
    ASSERT_TRUE(looked.IsCompletedSuccessfully());
    EXPECT_EQ(looked.Result().DisplayName, "Ada");

    auth->SignOut();
    // Logging in again must bring back the same id, and the name must come with it, since the
    // sign-out has cleared the current user.
    Task<User> loggedIn = Done(auth->SignInWithEmailAndPasswordAsync(email, "secret-1"));
    ASSERT_TRUE(loggedIn.IsCompletedSuccessfully()) << loggedIn.Exception()->ToString();
    EXPECT_EQ(loggedIn.Result().UserId, created.Result().UserId);
    EXPECT_EQ(loggedIn.Result().DisplayName, "Ada");

    // Only the signed-in user's own profile can be changed.
    User stranger{"someone-else", "", "", false};
    EXPECT_EQ(FirstCauseCode(Done(auth->UpdateUserProfileAsync(stranger, UserProfile{"X"}))),
              static_cast<int>(AuthError::NoSignedInUser));
}

TEST_F(RestAuthTest, RefusalsCarryTheCodesTheAccountScreenTellsApart) {
    std::unique_ptr<RestAuth> auth = MakeAuth();
    std::string email = Registered(*auth, "secret-1");
    struct Case {
        const char* what;
        std::function<Task<User>()> request;
        AuthError expected;
    };
    // Each request is a function, so it is sent only when the loop reaches it and no two run
    // together. `email` belongs to a registered account: with it a wrong password is told apart
    // from an unknown address, and an empty password on registration is expected to be reported as
    // missing, not as an address already taken.
    std::vector<Case> cases = {
        {"address taken", [&] { return auth->CreateUserWithEmailAndPasswordAsync(email, "other-pw"); },
         AuthError::EmailAlreadyInUse},
        {"weak password",
         [&] { return auth->CreateUserWithEmailAndPasswordAsync(FreshEmail("weak"), "abc"); },
         AuthError::WeakPassword},
        {"malformed address",
         [&] { return auth->CreateUserWithEmailAndPasswordAsync("not-an-address", "secret-1"); },
         AuthError::InvalidEmail},
        {"wrong password", [&] { return auth->SignInWithEmailAndPasswordAsync(email, "wrong-pw"); },
         AuthError::WrongPassword},
        {"unknown address",
         [&] { return auth->SignInWithEmailAndPasswordAsync(FreshEmail("nobody"), "secret-1"); },
         AuthError::UserNotFound},
        {"no address", [&] { return auth->SignInWithEmailAndPasswordAsync("", "secret-1"); },
         AuthError::MissingEmail},
        {"no password", [&] { return auth->CreateUserWithEmailAndPasswordAsync(email, ""); },
         AuthError::MissingPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Task<User> refused = Done(c.request());
        ASSERT_TRUE(refused.IsFaulted());
        EXPECT_EQ(FirstCauseCode(refused), static_cast<int>(c.expected)) << refused.Exception()->ToString();
        // Registered signed the account out, so a user appearing here could only come from the
        // refused request.
        EXPECT_FALSE(auth->CurrentUser().has_value());
    }
    // This password was sent both to register and in refused requests, so the whole log is
    // searched for it once they have run.
    EXPECT_EQ(LoggedText().find("secret-1"), std::string::npos);
}

TEST_F(RestAuthTest, AGoogleIdTokenSignsInToAnAccountOfTheServicesOwnId) {
    std::unique_ptr<RestAuth> auth = MakeAuth();
    // The emulator takes an unsigned JSON claim set as the Google token.
    std::string subject = "google-" + FreshEmail("g");
    // The subject contains a fresh address, so each run meets an account the emulator has not
    // seen, while the e-mail may stay fixed.
    Json claims = {
        {"sub", subject}, {"email", "grace@example.com"}, {"email_verified", true}, {"name", "Grace"}};
    Task<User> signedIn = Done(auth->SignInWithCredentialAsync(Credential::Google(claims.dump())));
    ASSERT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.Exception()->ToString();
    EXPECT_NE(signedIn.Result().UserId, subject);
    EXPECT_EQ(signedIn.Result().DisplayName, "Grace");
    EXPECT_FALSE(signedIn.Result().IsAnonymous);

    auth->SignOut();
    Task<User> again = Done(auth->SignInWithCredentialAsync(Credential::Google(claims.dump())));
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    // The same claims must lead back to the same account, not create a second one.
    EXPECT_EQ(again.Result().UserId, signedIn.Result().UserId);

    // An empty token has to end as an invalid credential and not as a general failure.
    EXPECT_EQ(FirstCauseCode(Done(auth->SignInWithCredentialAsync(Credential::Google("")))),
              static_cast<int>(AuthError::InvalidCredential));
}

TEST_F(RestAuthTest, AnExpiringTokenIsRefreshedBeforeUseAndARefusedOneAtOnce) {
    std::unique_ptr<RestAuth> auth = MakeAuth();
    ASSERT_TRUE(Done(auth->SignInAnonymouslyAsync()).IsCompletedSuccessfully());
    // Fetches a token as code on the transport would. The drain is queued after the call, so `got`
    // is filled by the time it is returned. Passing true asks for a new token even when the held
    // one is still fresh.
    auto token = [&](bool refresh) {
        RestAuth::Token got;
        rig.transport.Run(AskToken(*auth, refresh, got));
        Drain(rig.transport);
        return got;
    };
    RestAuth::Token first = token(false);
    ASSERT_FALSE(first.error.has_value());
    EXPECT_EQ(token(false).idToken, first.idToken);  // still fresh: no request

    // An ID token lasts an hour, so 59 minutes 30 seconds leave it 30 seconds. Only the client's
    // clock moves; the emulator keeps real time.
    now += std::chrono::minutes(59) + std::chrono::seconds(30);  // within a minute of its end
    RestAuth::Token renewed = token(false);
    ASSERT_FALSE(renewed.error.has_value()) << renewed.error->message;
    // The renewed token is judged by use: a lookup with it has to succeed. It is not compared with
    // the first, so a failure here points at the renewal.
    Task<User> looked = Done(auth->LookUpCurrentUserAsync());
    EXPECT_TRUE(looked.IsCompletedSuccessfully()) << looked.Exception()->ToString();

    // A deleted account's refresh ends the sign-in.
    ASSERT_TRUE(Done(auth->DeleteCurrentUserAsync()).IsCompletedSuccessfully());
    EXPECT_FALSE(auth->CurrentUser().has_value());
    // With the user gone, a forced refresh has nobody to renew for and must report that as an
    // error in the token, not as a token.
    EXPECT_EQ(static_cast<AuthError>(token(true).error->code), AuthError::NoSignedInUser);
}

TEST_F(RestAuthTest, FaultsTheEmulatorNeverShowsEndAsClearFailures) {
    FaultProxy proxy(SharedServers().authHost);
    // Tight limits let two of the cases below fail quickly: a 10 MiB body goes far beyond 64 KiB,
    // and an answer held back for 1500 ms comes well after 500 ms.
    ClientRig quick(
        RestTransport::Limits{64 * 1024, std::chrono::milliseconds(500), std::chrono::milliseconds(500)});
    RestAuth auth(quick.dispatcher, quick.transport, ConfigWithAuthAt(proxy.Host()), quick.dir.path(),
                  quick.log);
    // The account is made through the proxy before any fault is injected. Its password is right in
    // every case below, so a refusal can only come from the fault.
    std::string email = FreshEmail("faults");
    ASSERT_TRUE(Await(*quick.dispatcher, auth.CreateUserWithEmailAndPasswordAsync(email, "secret-1"))
                    .IsCompletedSuccessfully());
    auth.SignOut();

    struct Case {
        const char* what;
        FaultProxy::Fault fault;
        AuthError expected;
    };
    // The throttling message has explanatory text after its code, so the code must be recognised
    // without matching the whole message. The combined refusal does not say whether address or
    // password was wrong, and so maps to neither of those errors. An error body under status 200
    // counts as a plain failure even though its message names a known code. Oversized and late
    // answers count as network failures.
    std::vector<Case> cases = {
        {"throttled",
         {400, R"({"error": {"code": 400, "message": "TOO_MANY_ATTEMPTS_TRY_LATER : Try again later."}})"},
         AuthError::TooManyRequests},
        {"disabled",
         {400, R"({"error": {"code": 400, "message": "USER_DISABLED"}})"},
         AuthError::UserDisabled},
        {"combined refusal",
         {400, R"({"error": {"code": 400, "message": "INVALID_LOGIN_CREDENTIALS"}})"},
         AuthError::InvalidCredential},
        {"an HTML page", {502, "<html><body>Bad gateway</body></html>", "text/html"}, AuthError::Failure},
        {"truncated JSON", {200, R"({"idToken": "abc", "refreshTo)"}, AuthError::Failure},
        {"a 200 with an error body",
         {200, R"({"error": {"code": 400, "message": "EMAIL_NOT_FOUND"}})"},
         AuthError::Failure},
        {"a body above the cap",
         {200, std::string(10 * 1024 * 1024, 'x'), "text/plain"},
         AuthError::NetworkRequestFailed},
        {"no answer in time",
         {200, "{}", "application/json", std::chrono::milliseconds(1500)},
         AuthError::NetworkRequestFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        proxy.Inject(c.fault);
        Task<User> refused =
            Await(*quick.dispatcher, auth.SignInWithEmailAndPasswordAsync(email, "secret-1"));
        ASSERT_TRUE(refused.IsFaulted());
        EXPECT_EQ(FirstCauseCode(refused), static_cast<int>(c.expected)) << refused.Exception()->ToString();
        // A faulty answer must not leave a half-finished sign-in, not even the truncated one that
        // already holds an ID token.
        EXPECT_FALSE(auth.CurrentUser().has_value());
    }
    // The same client then signs in normally, which shows that none of the faults left it or its
    // transport unusable.
    proxy.Clear();
    EXPECT_TRUE(Await(*quick.dispatcher, auth.SignInWithEmailAndPasswordAsync(email, "secret-1"))
                    .IsCompletedSuccessfully());

    // Nothing listens: a network failure.
    RestAuth offline(quick.dispatcher, quick.transport,
                     ConfigWithAuthAt("127.0.0.1:" + std::to_string(FreePort())), quick.dir / "offline",
                     quick.log);
    // This client has a directory of its own, so it starts without the session just stored by the
    // other one and has to go to the network.
    EXPECT_EQ(FirstCauseCode(Await(*quick.dispatcher, offline.SignInAnonymouslyAsync())),
              static_cast<int>(AuthError::NetworkRequestFailed));
}

}  // namespace
}  // namespace services::testing
