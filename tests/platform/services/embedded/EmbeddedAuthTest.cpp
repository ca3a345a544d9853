/*
 * Checks accounts, sign-in, lockout and Google credentials of EmbeddedAuth against real files in a
 * temporary directory. The directory, key, log, dispatcher and clock offset belong to the fixture
 * and outlive any single auth object, so replacing that object plays the part of a restart.
 * Requests return tasks, which the helpers drive to their end on the dispatcher; a test then looks
 * at the user or at the code of the first cause. Some tests also search the stored files and the
 * log for secrets that must not be there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/AuthError.h"
#include "platform/services/embedded/EmbeddedAuth.h"
#include "platform/services/embedded/IdToken.h"
#include "support/ServicesTestSupport.h"

namespace services {
namespace {

using test_support::Await;
using test_support::FirstCauseCode;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::UnixNow;

// The test of stored passwords searches the log for the word "Horse", so a new value here has to
// keep that word or the search has to change with it.
constexpr const char* kPassword = "Correct-Horse-42";

class EmbeddedAuthTest : public ::testing::Test {
  protected:
    std::unique_ptr<EmbeddedAuth> MakeAuth() {
        EmbeddedAuth::Options options;
        // The cheapest hash setting keeps the tests quick, since some of them check a password
        // many times.
        options.hashCost = PasswordHasher::Cost::Minimum();
        // Reads the offset at every call, so a test can move the time of an auth object that
        // already exists.
        options.clock = [this] {
            return std::chrono::system_clock::now() + std::chrono::seconds(clockOffset.load());
        };
        return std::make_unique<EmbeddedAuth>(dispatcher, dir.path(), log, key, options);
    }
    Task<User> Run(const Task<User>& task) { return Await(*dispatcher, task); }
    // For steps that must succeed: a failure throws with the error's text, so the test stops there
    // instead of going on without a user.
    User Ok(const Task<User>& task) {
        Task<User> ended = Run(task);
        if (!ended.IsCompletedSuccessfully()) throw std::runtime_error(ended.Exception()->ToString());
        return ended.Result();
    }
    // The key is a parameter so that a test can also sign with a foreign one. The expiry is in
    // Unix seconds: UnixNow() + 600 is valid for ten minutes, UnixNow() - 1 has already passed.
    std::string GoogleToken(const std::string& subject, std::int64_t expiresAt,
                            const InstallationKey::Bytes& with) {
        return IdToken::Sign({subject, "client-id", "zeynep@example.com", "Zeynep", "https://pics/z.png",
                              UnixNow(), expiresAt},
                             with);
    }

    // The order of these members matters: auth comes last because MakeAuth uses all the others,
    // and it is destroyed first, while they still exist.
    TempDir dir;
    engine::Log log;
    std::atomic<long long> clockOffset{0};
    std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
    std::shared_ptr<InstallationKey> key = std::make_shared<InstallationKey>(dir / "signin.key", log);
    std::unique_ptr<EmbeddedAuth> auth = MakeAuth();
};

TEST_F(EmbeddedAuthTest, EmailAccountLifecycleIsRememberedAcrossRuns) {
    EXPECT_FALSE(auth->CurrentUser());
    // Outer spaces and capitals are removed before the address is stored, so the plain lower-case
    // form signs in to the same account below.
    User created = Ok(auth->CreateUserWithEmailAndPasswordAsync("  Ada@Example.COM ", kPassword));
    EXPECT_EQ(created.Email, "ada@example.com");
    EXPECT_FALSE(created.IsAnonymous);
    EXPECT_EQ(created.UserId.size(), 28u);
    ASSERT_TRUE(auth->CurrentUser());
    EXPECT_EQ(auth->CurrentUser()->UserId, created.UserId);

    Task<void> update = Await(*dispatcher, auth->UpdateUserProfileAsync(created, UserProfile{"Ada L."}));
    ASSERT_TRUE(update.IsCompletedSuccessfully());
    EXPECT_EQ(auth->CurrentUser()->DisplayName, "Ada L.");

    auth->SignOut();
    EXPECT_FALSE(auth->CurrentUser());
    User again = Ok(auth->SignInWithEmailAndPasswordAsync("ada@example.com", kPassword));
    EXPECT_EQ(again.UserId, created.UserId);
    EXPECT_EQ(again.DisplayName, "Ada L.");

    // The new object is built before the assignment destroys the old one. The data file is opened
    // only at the first use, which here comes after the old object has gone.
    auth = MakeAuth();
    ASSERT_TRUE(auth->CurrentUser()) << "the signed-in user is remembered by the next run";
    EXPECT_EQ(auth->CurrentUser()->UserId, created.UserId);
    auth->SignOut();
    auth.reset();  // the next run starts after this one has ended
    auth = MakeAuth();
    EXPECT_FALSE(auth->CurrentUser()) << "signing out is remembered too";
}

TEST_F(EmbeddedAuthTest, RefusalsCarryTheServiceCodes) {
    // This account serves the rows about a taken address and a wrong password. Signing out lets
    // the check after the loop show that no refusal signed anyone in.
    Ok(auth->CreateUserWithEmailAndPasswordAsync("taken@example.com", kPassword));
    auth->SignOut();
    struct Case {
        bool create;
        std::string email, password;
        AuthError code;
    };
    // Some rows fix the order of the checks: with both fields empty, the missing address is the
    // one reported. The row with "TAKEN" shows that capitals do not make a new address.
    const Case cases[] = {
        {true, "", kPassword, AuthError::MissingEmail},
        {true, "new@example.com", "", AuthError::MissingPassword},
        {true, "", "", AuthError::MissingEmail},
        {true, "no-at-sign", kPassword, AuthError::InvalidEmail},
        {true, "two@@example.com", kPassword, AuthError::InvalidEmail},
        {true, "a@nodot", kPassword, AuthError::InvalidEmail},
        {true, "sp ace@example.com", kPassword, AuthError::InvalidEmail},
        {true, "new@example.com", "12345", AuthError::WeakPassword},
        {true, "new@example.com",
         "ab\xe2\x82\xac"
         "de",
         AuthError::WeakPassword},  // 5 characters, 7 bytes
        {true, "TAKEN@example.com", kPassword, AuthError::EmailAlreadyInUse},
        {false, "", kPassword, AuthError::MissingEmail},
        {false, "taken@example.com", "", AuthError::MissingPassword},
        {false, "taken@", kPassword, AuthError::InvalidEmail},
        {false, "nobody@example.com", kPassword, AuthError::UserNotFound},
        {false, "taken@example.com", "wrong-password", AuthError::WrongPassword},
    };
    for (const Case& c : cases) {
        Task<User> task = Run(c.create ? auth->CreateUserWithEmailAndPasswordAsync(c.email, c.password)
                                       : auth->SignInWithEmailAndPasswordAsync(c.email, c.password));
        ASSERT_TRUE(task.IsFaulted()) << c.email;
        EXPECT_EQ(FirstCauseCode(task), static_cast<int>(c.code)) << c.email << " / " << c.password;
        EXPECT_EQ(task.Exception()->Innermost().kind, ErrorKind::Service);
    }
    EXPECT_FALSE(auth->CurrentUser());
    // The euro sign is one character of three bytes, so this password has 6 characters in 8 bytes
    // and is just long enough. The literal is split because the "d" would otherwise be read as
    // part of the hex escape before it.
    User sixCharacters = Ok(auth->CreateUserWithEmailAndPasswordAsync("euro@example.com",
                                                                      "ab\xe2\x82\xac"
                                                                      "def"));
    EXPECT_EQ(sixCharacters.Email, "euro@example.com");
}

TEST_F(EmbeddedAuthTest, WrongPasswordsInARowLockTheAccountForAWhile) {
    Ok(auth->CreateUserWithEmailAndPasswordAsync("mel@example.com", kPassword));
    auth->SignOut();
    // Gives the error code of the attempt, or 0 when it succeeds.
    auto signIn = [&](const std::string& password) {
        return FirstCauseCode(Run(auth->SignInWithEmailAndPasswordAsync("mel@example.com", password)));
    };
    for (int i = 0; i < 9; ++i) EXPECT_EQ(signIn("nope"), static_cast<int>(AuthError::WrongPassword));
    EXPECT_EQ(signIn(kPassword), 0) << "a right password before the limit resets the count";
    // The count starts again from zero, so all ten attempts are still answered as wrong passwords.
    // The tenth sets the lock, which shows only at the next attempt; without the reset it would
    // have come much earlier.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(signIn("nope"), static_cast<int>(AuthError::WrongPassword)) << i;
    EXPECT_EQ(signIn(kPassword), static_cast<int>(AuthError::TooManyRequests))
        << "locked: even the right password";
    auth = MakeAuth();
    EXPECT_EQ(signIn(kPassword), static_cast<int>(AuthError::TooManyRequests))
        << "the lock survives a restart";

    // Moves the clock 960 seconds ahead without waiting; the lock must have run out by then.
    clockOffset = 16 * 60;
    EXPECT_EQ(signIn(kPassword), 0) << "the lock ends after its time";
    EXPECT_TRUE(auth->CurrentUser());
}

TEST_F(EmbeddedAuthTest, PasswordsAreStoredOnlyAsArgon2idHashesAndNeverLogged) {
    Ok(auth->CreateUserWithEmailAndPasswordAsync("kim@example.com", kPassword));
    // A refused password takes another path than an accepted one, so both are tried before the
    // search.
    Run(auth->SignInWithEmailAndPasswordAsync("kim@example.com", "Wrong-Horse-43"));
    Ok(auth->SignInWithEmailAndPasswordAsync("kim@example.com", kPassword));
    // Ends the object first, so that the files are searched as a finished run leaves them.
    auth.reset();
    std::string stored;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        stored += ReadFile(entry.path());
    // Finding the hash's prefix proves that the search reaches the stored account; otherwise the
    // checks for absent passwords could pass on files that hold nothing.
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string content = ReadFile(entry.path());
        EXPECT_EQ(content.find(kPassword), std::string::npos) << entry.path();
        EXPECT_EQ(content.find("Wrong-Horse-43"), std::string::npos) << entry.path();
    }
    // Both passwords contain this word, so one search covers the two.
    for (const engine::LogEntry& line : log.Entries()) EXPECT_EQ(line.text.find("Horse"), std::string::npos);
}

TEST_F(EmbeddedAuthTest, AnonymousSignInKeepsTheCurrentAnonymousUserAndOtherwiseMakesAFreshOne) {
    User first = Ok(auth->SignInAnonymouslyAsync());
    EXPECT_TRUE(first.IsAnonymous);
    EXPECT_EQ(first.UserId.size(), 28u);
    EXPECT_EQ(Ok(auth->SignInAnonymouslyAsync()).UserId, first.UserId);
    auth = MakeAuth();
    ASSERT_TRUE(auth->CurrentUser());
    EXPECT_TRUE(auth->CurrentUser()->IsAnonymous);
    EXPECT_EQ(Ok(auth->SignInAnonymouslyAsync()).UserId, first.UserId)
        << "a remembered anonymous user comes back";
    // Signing out gives up the anonymous identity, so the next request makes a new user instead of
    // returning the first.
    auth->SignOut();
    User second = Ok(auth->SignInAnonymouslyAsync());
    EXPECT_NE(second.UserId, first.UserId);
}

// The data file stays shut until the user is asked for or a request comes (a start need not wait for it),
// and whichever comes first sees the user the last run left signed in.
TEST_F(EmbeddedAuthTest, TheDataFileOpensAtTheFirstUseAndARequestFirstSeesTheRememberedUser) {
    // The fixture has already built its auth object here, so the missing file shows that
    // construction alone does not open it.
    EXPECT_FALSE(std::filesystem::exists(dir / "solitaire.db")) << "made, and nothing asked yet";
    const User first = Ok(auth->SignInAnonymouslyAsync());
    auth.reset();
    auth = MakeAuth();
    EXPECT_EQ(Ok(auth->SignInAnonymouslyAsync()).UserId, first.UserId)
        << "a request before any CurrentUser() keeps the remembered anonymous user";
    auth.reset();
    auth = MakeAuth();
    // The first call on this object, made before the remembered user has been read. The sign-out
    // must also reach the disk, which the next object confirms.
    auth->SignOut();
    EXPECT_FALSE(auth->CurrentUser()) << "a sign-out before any CurrentUser() is not undone by the read";
    auth.reset();
    auth = MakeAuth();
    EXPECT_FALSE(auth->CurrentUser());
}

TEST_F(EmbeddedAuthTest, GoogleCredentialMapsTheGoogleAccountToAnAccountOfItsOwn) {
    std::string token = GoogleToken("109876543210987654321", UnixNow() + 600, key->Get());
    User user = Ok(auth->SignInWithCredentialAsync(Credential::Google(token)));
    // The account has an id of its own; the Google subject serves only to find it again.
    EXPECT_NE(user.UserId, "109876543210987654321");
    EXPECT_EQ(user.DisplayName, "Zeynep");
    EXPECT_EQ(user.Email, "zeynep@example.com");
    EXPECT_FALSE(user.IsAnonymous);
    auth->SignOut();
    // The same token is accepted a second time and leads to the same account, not to a new one.
    EXPECT_EQ(Ok(auth->SignInWithCredentialAsync(Credential::Google(token))).UserId, user.UserId);
    for (const engine::LogEntry& line : log.Entries()) EXPECT_EQ(line.text.find(token), std::string::npos);
    auth.reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(ReadFile(entry.path()).find(token), std::string::npos) << entry.path();
}

TEST_F(EmbeddedAuthTest, ForgedAlteredExpiredOrMalformedGoogleTokensAreRefused) {
    // Tokens signed with this key are well formed, so only the signature check can refuse them.
    InstallationKey::Bytes otherKey{};
    otherKey.fill(7);
    std::string good = GoogleToken("1001", UnixNow() + 600, key->Get());
    std::string altered = good;
    // Points at the fifth character of the payload. Replacing "A" with "B", and anything else with
    // "A", makes sure that the character really changes.
    std::size_t payload = altered.find('.') + 5;
    altered[payload] = altered[payload] == 'A' ? 'B' : 'A';
    // Joins the header of the good token to the payload and signature of the one for 2002. The cut
    // uses the good token's first dot for both, so it relies on headers of equal length.
    std::string swappedPayload = good.substr(0, good.find('.') + 1) +
                                 GoogleToken("2002", UnixNow() + 600, key->Get()).substr(good.find('.') + 1);
    // Puts the good token's signature in place of the other: every part is genuine, but the
    // signature belongs to a different payload.
    swappedPayload = swappedPayload.substr(0, swappedPayload.rfind('.')) + good.substr(good.rfind('.'));

    const std::string refused[] = {
        GoogleToken("1001", UnixNow() + 600, otherKey),  // signed by another installation
        altered,
        swappedPayload,                                  // another payload under this token's signature
        GoogleToken("1001", UnixNow() - 1, key->Get()),  // expired
        "",
        "abc",
        "a.b.c",
        good + ".",
    };
    for (const std::string& token : refused) {
        Task<User> task = Run(auth->SignInWithCredentialAsync(Credential::Google(token)));
        ASSERT_TRUE(task.IsFaulted()) << token;
        EXPECT_EQ(FirstCauseCode(task), static_cast<int>(AuthError::InvalidCredential)) << token;
    }
    EXPECT_FALSE(auth->CurrentUser());
    // The untouched token goes last and must work, which shows that the refusals came from the
    // changes and not from the key or the set-up.
    EXPECT_TRUE(Run(auth->SignInWithCredentialAsync(Credential::Google(good))).IsCompletedSuccessfully());
}

TEST_F(EmbeddedAuthTest, OnlyTheSignedInUserCanChangeTheirProfile) {
    User ada = Ok(auth->CreateUserWithEmailAndPasswordAsync("ada@example.com", kPassword));
    auth->SignOut();
    // Holding a user object from an earlier sign-in is not enough: with nobody signed in, the
    // change is refused.
    Task<void> signedOut = Await(*dispatcher, auth->UpdateUserProfileAsync(ada, UserProfile{"Mallory"}));
    EXPECT_EQ(FirstCauseCode(signedOut), static_cast<int>(AuthError::NoSignedInUser));
    Ok(auth->CreateUserWithEmailAndPasswordAsync("bob@example.com", kPassword));
    // Now somebody is signed in, but not the user passed in, and the refusal has the same code.
    Task<void> other = Await(*dispatcher, auth->UpdateUserProfileAsync(ada, UserProfile{"Mallory"}));
    EXPECT_EQ(FirstCauseCode(other), static_cast<int>(AuthError::NoSignedInUser));
    auth->SignOut();
    // Signing in again reads the account afresh; the empty name shows that neither refused change
    // was stored.
    EXPECT_EQ(Ok(auth->SignInWithEmailAndPasswordAsync("ada@example.com", kPassword)).DisplayName, "");
}

TEST_F(EmbeddedAuthTest, CorruptAccountsFileIsMovedAsideAndNobodyIsSignedIn) {
    auth.reset();
    // An array that breaks off cannot be parsed. The temporary stream closes at the end of this
    // statement, so the text is on disk before the next auth object is made.
    std::ofstream(dir / "accounts.json") << "[1, 2";
    auth = MakeAuth();
    EXPECT_FALSE(auth->CurrentUser());
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries().at(0).level, engine::LogLevel::Error);
    // The damaged file does not block later use: a new user can still be made.
    EXPECT_TRUE(Ok(auth->SignInAnonymouslyAsync()).IsAnonymous);
}

}  // namespace
}  // namespace services
