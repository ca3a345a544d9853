// Google sign-in on the desktop against a real OAuth 2.0 server (oauth2-mock-server), whose ID token
// the authentication emulator then accepts. The browser's part is played by following the
// authorization address's redirect with an HTTP client, as a browser would.

#include <httplib.h>

#include <future>

#include "platform/services/SignInStatus.h"
#include "platform/services/rest/HostedTestSupport.h"
#include "platform/services/rest/LoopbackGoogleSignIn.h"

namespace services::testing {
namespace {

// Splits "http://HOST:PORT/path?query" into the client's address and the request target.
struct Address {
    std::string origin;
    std::string target;
};
Address Split(const std::string& url) {
    std::size_t slash = url.find('/', url.find("://") + 3);
    return {url.substr(0, slash), slash == std::string::npos ? "/" : url.substr(slash)};
}

// What the player's browser does with the authorization address.
using Player = std::function<void(const std::string& url)>;

// Asks the OAuth server for the address, and hands the redirect it answers with to `deliver`.
void FollowAuthorization(const std::string& url,
                         const std::function<void(const std::string& redirect)>& deliver) {
    Address address = Split(url);
    httplib::Client server(address.origin);
    // The target comes out of a finished address and is already encoded, so it is sent as it
    // stands.
    server.set_url_encode(false);
    httplib::Result answer = server.Get(address.target);
    // A failed assertion only leaves this function: the redirect is then not delivered, and the
    // sign-in waits until its own limit.
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 302) << answer->body;
    deliver(answer->get_header_value("Location"));
}

// The answer is ignored, because the tests judge a visit by how the sign-in's task ends.
void Visit(const std::string& url) {
    Address address = Split(url);
    httplib::Client listener(address.origin);
    listener.set_url_encode(false);
    listener.Get(address.target);
}

// A parameter of a redirect replaced (or removed when `value` is empty).
std::string Replaced(const std::string& url, const std::string& name, const std::string& value) {
    std::size_t start = url.find(name + "=");
    std::string rest = url;
    if (start != std::string::npos) {
        std::size_t end = url.find('&', start);
        // The parameter is cut out along with the '&' after it: taking "code" from
        // "/cb?code=1&state=2" leaves "/cb?state=2".
        rest = url.substr(0, start) + (end == std::string::npos ? "" : url.substr(end + 1));
    }
    if (value.empty()) return rest;
    // The new parameter goes to the end, with a separator only where none is left over: replacing
    // "state" in "/cb?code=1&state=2" first leaves "/cb?code=1&", to which "state=forged" is added
    // directly.
    return rest +
           (rest.find('?') == std::string::npos ? "?"
                                                : (rest.back() == '&' || rest.back() == '?' ? "" : "&")) +
           name + "=" + value;
}

class LoopbackGoogleSignInTest : public ::testing::Test {
  protected:
    ~LoopbackGoogleSignInTest() override {
        // A visit can still be reading its answer when the sign-in has ended, so each is finished
        // before the fixture goes.
        for (std::future<void>& visit : visits) visit.wait();
    }

    std::unique_ptr<LoopbackGoogleSignIn> MakeSignIn(
        Player player, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        LoopbackGoogleSignIn::Options options;
        options.limit = limit;
        // The browser runs beside the sign-in, which waits for its redirect.
        options.browser = [this, player](const std::string& url) {
            // The future has to be kept: one returned by std::async blocks in its destructor until
            // the work is done, which would hold up this callback while the visit waits for the
            // sign-in to take its redirect. The explicit launch policy rules out a deferred call
            // that would not run until waited for.
            visits.push_back(std::async(std::launch::async, player, url));
        };
        auto signIn = std::make_unique<LoopbackGoogleSignIn>(rig.dispatcher, rig.transport, config,
                                                             rig.dir.path(), rig.log, options);
        signIn->Configuration().RequestIdToken = true;
        return signIn;
    }

    ClientRig rig;
    HostedConfig config = LocalConfig();
    std::vector<std::future<void>> visits;
};

TEST_F(LoopbackGoogleSignInTest, TheCodeIsExchangedAndTheIdTokenSignsInToTheAuthenticationService) {
    std::string authorization;
    auto signIn = MakeSignIn([&](const std::string& url) {
        // Written on the visit's thread before the redirect is delivered, and read below only
        // after the sign-in has ended.
        authorization = url;
        FollowAuthorization(url, Visit);
    });
    Task<GoogleSignInUser> signedIn = Await(*rig.dispatcher, signIn->SignIn());
    ASSERT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.Exception()->ToString();
    EXPECT_FALSE(signedIn.Result().UserId.empty());
    EXPECT_FALSE(signedIn.Result().IdToken.empty());
    // The address must carry a SHA-256 code challenge (PKCE) and an encoded loopback redirect with
    // a port.
    EXPECT_NE(authorization.find("code_challenge_method=S256"), std::string::npos);
    EXPECT_NE(authorization.find("redirect_uri=http%3A%2F%2F127.0.0.1%3A"), std::string::npos);

    RestAuth auth(rig.dispatcher, rig.transport, config, rig.dir / "auth", rig.log);
    Task<User> user =
        Await(*rig.dispatcher, auth.SignInWithCredentialAsync(Credential::Google(signedIn.Result().IdToken)));
    ASSERT_TRUE(user.IsCompletedSuccessfully()) << user.Exception()->ToString();
    // The authentication service names the account with an id of its own, not with Google's.
    EXPECT_NE(user.Result().UserId, signedIn.Result().UserId);

    // The refresh token signs the same account in again without the browser.
    Task<GoogleSignInUser> silent = Await(*rig.dispatcher, signIn->SignInSilently());
    ASSERT_TRUE(silent.IsCompletedSuccessfully()) << silent.Exception()->ToString();
    EXPECT_EQ(silent.Result().UserId, signedIn.Result().UserId);
    for (const engine::LogEntry& entry : rig.log.Entries())
        EXPECT_EQ(entry.text.find(signedIn.Result().IdToken), std::string::npos);

    // Silent sign-in worked a moment ago, so its refusal now shows that signing out dropped what
    // it relied on.
    signIn->SignOut();
    EXPECT_EQ(FirstCauseCode(Await(*rig.dispatcher, signIn->SignInSilently())),
              static_cast<int>(SignInStatus::SignInRequired));
}

TEST_F(LoopbackGoogleSignInTest, AForgedOrBrokenRedirectEndsTheSignInWithANamedStatus) {
    struct Case {
        const char* what;
        Player player;
        SignInStatus expected;
    };
    // The first two redirects are faulty in themselves. The third keeps the right state and has a
    // code, so only the exchange with the server can refuse it, hence the different status.
    std::vector<Case> cases = {
        {"another sign-in's state",
         [](const std::string& url) {
             FollowAuthorization(url, [](const std::string& r) { Visit(Replaced(r, "state", "forged")); });
         },
         SignInStatus::Error},
        {"no code",
         [](const std::string& url) {
             FollowAuthorization(url, [](const std::string& r) { Visit(Replaced(r, "code", "")); });
         },
         SignInStatus::Error},
        {"a code the server never issued",
         [](const std::string& url) {
             FollowAuthorization(url, [](const std::string& r) { Visit(Replaced(r, "code", "made-up")); });
         },
         SignInStatus::InvalidAccount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto signIn = MakeSignIn(c.player);
        Task<GoogleSignInUser> failed = Await(*rig.dispatcher, signIn->SignIn());
        ASSERT_TRUE(failed.IsFaulted());
        EXPECT_EQ(FirstCauseCode(failed), static_cast<int>(c.expected)) << failed.Exception()->ToString();
    }
}

TEST_F(LoopbackGoogleSignInTest, ADeniedConsentCancelsAndAClosedTabTimesOut) {
    // A denial arrives as error=access_denied with no code, so the code is removed before the
    // error is added; the state stays as issued.
    auto denied = MakeSignIn([](const std::string& url) {
        FollowAuthorization(url, [](const std::string& r) {
            Visit(Replaced(Replaced(r, "code", ""), "error", "access_denied"));
        });
    });
    EXPECT_TRUE(Await(*rig.dispatcher, denied->SignIn()).IsCanceled());

    // This player does nothing, so no redirect comes and the short limit ends the wait in place of
    // the default 20 seconds.
    auto closed = MakeSignIn([](const std::string&) {}, std::chrono::milliseconds(300));
    Task<GoogleSignInUser> abandoned = Await(*rig.dispatcher, closed->SignIn());
    EXPECT_EQ(FirstCauseCode(abandoned), static_cast<int>(SignInStatus::Timeout));
}

}  // namespace
}  // namespace services::testing
