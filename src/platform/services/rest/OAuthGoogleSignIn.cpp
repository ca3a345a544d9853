/*
 * Carries out the provider's side of the sign-in. Authorize makes the request, a subclass brings
 * the redirect back, and Finish checks it and queues Exchange, which posts the code to the token
 * endpoint. Silently enters the same Exchange with a stored refresh token instead. Each path ends
 * the promise itself, with a user, a named error or a cancellation. Once constructed, the store is
 * used only in work started through transport_.Run, so its reads and writes belong there.
 */
#include "platform/services/rest/OAuthGoogleSignIn.h"

#include <sodium.h>

#include "platform/services/SignInStatus.h"
#include "platform/services/embedded/Base64Url.h"
#include "platform/services/embedded/Sodium.h"
#include "platform/services/rest/JsonMember.h"

namespace services {

namespace {

// 32 bytes from libsodium's random generator, which Init prepares first. Authorize puts the result
// into the address unescaped, relying on the URL-safe alphabet.
std::string RandomValue() {
    Sodium::Init();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Base64Url::Encode(bytes, sizeof bytes);
}

// The SHA-256 of the verifier's text, not of the random bytes behind it. The browser's address
// shows only this hash; the verifier itself goes to the token endpoint, which can hash it and
// compare.
std::string Challenge(const std::string& verifier) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    return Base64Url::Encode(digest, sizeof digest);
}

// The claims of an ID token, read without checking its signature: the authentication service checks it.
Json Claims(const std::string& idToken) {
    // A token is header.payload.signature: in "aa.bbb.cc" the dots are at 2 and 6, so substr(3, 3)
    // takes "bbb". Without a dot, first + 1 wraps to 0 and the second search finds nothing either.
    std::size_t first = idToken.find('.');
    std::size_t second = idToken.find('.', first + 1);
    if (first == std::string::npos || second == std::string::npos) return Json();
    std::optional<std::string> payload = Base64Url::Decode(idToken.substr(first + 1, second - first - 1));
    if (!payload) return Json();
    // With exceptions off, bad JSON gives a discarded value, which is no object and so becomes
    // null, the one failure value callers test.
    Json claims = Json::parse(*payload, nullptr, false);
    return claims.is_object() ? claims : Json();
}

Error Failure(SignInStatus status, const std::string& message) { return SignInError(status, message); }

// A missing parameter reads like an empty one; callers that must tell them apart use count.
std::string Parameter(const OAuthGoogleSignIn::Redirect& redirect, const std::string& name) {
    auto found = redirect.find(name);
    return found == redirect.end() ? std::string() : found->second;
}

}  // namespace

// The configuration is copied, but the transport and the log are held by reference and must
// outlive this object.
OAuthGoogleSignIn::OAuthGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                                     const HostedConfig& config, const std::filesystem::path& dataDirectory,
                                     engine::Log& log)
    : dispatcher_(std::move(dispatcher)),
      transport_(transport),
      config_(config),
      log_(log),
      store_(dataDirectory / "google_session.json", log, "Google sign-in", true) {}

// On false the promise has already failed, so the caller only returns its task.
bool OAuthGoogleSignIn::Configured(const Promise<GoogleSignInUser>& promise) const {
    if (!config_.oauthClientId.empty()) return true;
    promise.SetException(
        Failure(SignInStatus::DeveloperError, "No \"oauthClientId\" in the services configuration"));
    return false;
}

OAuthGoogleSignIn::Authorization OAuthGoogleSignIn::Authorize(const std::string& redirectUri) const {
    // Filled in member order: redirect address, state, verifier, and a url that is built next from
    // the other three.
    Authorization authorization{redirectUri, RandomValue(), RandomValue(), std::string()};
    // A configured address that already has a query is continued with &, otherwise the query
    // starts with ?.
    authorization.url =
        config_.oauthAuthorizeURL + (config_.oauthAuthorizeURL.find('?') == std::string::npos ? "?" : "&") +
        "response_type=code&client_id=" + RestTransport::Escape(config_.oauthClientId) +
        "&redirect_uri=" + RestTransport::Escape(redirectUri) +
        "&scope=" + RestTransport::Escape("openid email profile") + "&state=" + authorization.state +
        "&code_challenge=" + Challenge(authorization.verifier) + "&code_challenge_method=S256";
    return authorization;
}

void OAuthGoogleSignIn::Finish(const Promise<GoogleSignInUser>& promise, const Authorization& authorization,
                               const Redirect& redirect, bool wantIdToken) {
    // A request always has a state: an empty one is a broken record, never a match.
    if (authorization.state.empty() || Parameter(redirect, "state") != authorization.state) {
        promise.SetException(
            Failure(SignInStatus::Error, "The browser's answer does not belong to this sign-in"));
        return;
    }
    // Looked at only after the state matched, so a foreign redirect cannot cancel this sign-in
    // with an error of its own.
    if (redirect.count("error") != 0) {
        if (Parameter(redirect, "error") == "access_denied") {
            promise.SetCanceled();
        } else {
            promise.SetException(Failure(SignInStatus::Error, "The sign-in was refused"));
        }
        return;
    }
    std::string code = Parameter(redirect, "code");
    if (code.empty()) {
        promise.SetException(Failure(SignInStatus::Error, "The browser's answer holds no code"));
        return;
    }
    // OAuth requires the same redirect address here as in the authorization request, which is why
    // the record keeps it.
    std::string body = "grant_type=authorization_code&code=" + RestTransport::Escape(code) +
                       "&redirect_uri=" + RestTransport::Escape(authorization.redirectUri) +
                       "&code_verifier=" + authorization.verifier;
    transport_.Run(Exchange(promise, body, wantIdToken));
}

Error OAuthGoogleSignIn::NoAnswerInTime() {
    return Failure(SignInStatus::Timeout, "No answer came from the browser in time");
}

Task<GoogleSignInUser> OAuthGoogleSignIn::SignInSilently() {
    Promise<GoogleSignInUser> promise(dispatcher_);
    transport_.Run(Silently(promise, Configuration().RequestIdToken));
    return promise.GetTask();
}

RestCall<void> OAuthGoogleSignIn::Silently(Promise<GoogleSignInUser> promise, bool wantIdToken) {
    std::string refreshToken;
    try {
        refreshToken = JsonMember::Text(store_.Read(), "refreshToken");
    } catch (const std::exception& e) {
        // An unreadable store leaves the token empty, so the call goes on to end as
        // SignInRequired, like a first start.
        log_.Error(std::string("The Google sign-in could not be read: ") + e.what());
    }
    if (refreshToken.empty()) {
        promise.SetException(Failure(SignInStatus::SignInRequired, "No Google account has signed in here"));
        co_return;
    }
    // grant_type=refresh_token must stay at the front of the body: Exchange recognizes a silent
    // sign-in by that prefix.
    co_await Exchange(promise,
                      "grant_type=refresh_token&refresh_token=" + RestTransport::Escape(refreshToken),
                      wantIdToken);
}

RestCall<void> OAuthGoogleSignIn::Exchange(Promise<GoogleSignInUser> promise, std::string body,
                                           bool wantIdToken) {
    HttpRequest request;
    request.method = "POST";
    request.url = config_.oauthTokenURL;
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    // The client's fields go into the request's copy; body stays as passed for the prefix test
    // after the reply.
    request.body = body + "&client_id=" + RestTransport::Escape(config_.oauthClientId);
    if (!config_.oauthClientSecret.empty())
        request.body += "&client_secret=" + RestTransport::Escape(config_.oauthClientSecret);
    HttpReply reply = co_await transport_.Send(std::move(request));
    if (!reply.Answered()) {
        promise.SetException(Failure(SignInStatus::NetworkError,
                                     "The sign-in server could not be reached: " + *reply.failure));
        co_return;
    }
    Json answer = Json::parse(reply.body, nullptr, false);
    std::string idToken = answer.is_object() ? JsonMember::Text(answer, "id_token") : std::string();
    Json claims = Claims(idToken);
    // Success needs more than a 2xx status: without a readable ID token that names a "sub", a 200
    // also fails, as Error.
    if (!reply.Succeeded() || claims.is_null() || JsonMember::Text(claims, "sub").empty()) {
        // With 400, a refresh forgets the stored token and asks for a new sign-in, while a code
        // exchange ends as InvalidAccount. With 503 both end as Error and the stored token is
        // kept.
        bool refused = reply.status >= 400 && reply.status < 500;
        if (refused && body.rfind("grant_type=refresh_token", 0) == 0) {
            Forget();
            promise.SetException(
                Failure(SignInStatus::SignInRequired, "The Google sign-in is no longer valid"));
            co_return;
        }
        promise.SetException(
            Failure(refused ? SignInStatus::InvalidAccount : SignInStatus::Error,
                    "The sign-in server refused the exchange (HTTP " + std::to_string(reply.status) + ")"));
        co_return;
    }
    // An answer may omit the refresh token, as is usual after a refresh; the stored one then stays
    // in place.
    if (std::string refreshToken = JsonMember::Text(answer, "refresh_token"); !refreshToken.empty()) {
        try {
            store_.Update([&](Json& document) { document = Json{{"refreshToken", refreshToken}}; });
        } catch (const std::exception& e) {
            // Failing to store does not fail the sign-in: the user is still returned, and only a
            // later silent sign-in misses the token.
            log_.Error(std::string("The Google sign-in could not be remembered: ") + e.what());
        }
    }
    promise.SetResult(GoogleSignInUser{JsonMember::Text(claims, "name"), JsonMember::Text(claims, "email"),
                                       wantIdToken ? idToken : std::string(), JsonMember::Text(claims, "sub"),
                                       JsonMember::Text(claims, "picture")});
}

void OAuthGoogleSignIn::SignOut() {
    // Queued through the transport, so SignOut can return before the token is removed; this object
    // must still exist when the lambda runs.
    transport_.Run([this] { Forget(); });
}

void OAuthGoogleSignIn::Disconnect() {
    // Forgetting the refresh token ends this app's use of the grant; revoking it needs the provider's
    // revocation endpoint, which the configuration does not name.
    SignOut();
}

// Replaces the whole document with an empty object, so the next Silently reads an empty token and
// reports SignInRequired.
void OAuthGoogleSignIn::Forget() {
    try {
        store_.Update([](Json& document) { document = Json::object(); });
    } catch (const std::exception& e) {
        log_.Error(std::string("The Google sign-in could not be forgotten: ") + e.what());
    }
}

}  // namespace services
