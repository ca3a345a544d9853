#include "platform/services/rest/LoopbackGoogleSignIn.h"

#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/services/SignInStatus.h"
#include "platform/services/embedded/Base64Url.h"
#include "platform/services/embedded/Sodium.h"
#include "platform/services/rest/JsonMember.h"
#include "platform/services/rest/LoopbackListener.h"

extern char** environ;

namespace services {

namespace {

std::string RandomValue() {
    Sodium::Init();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Base64Url::Encode(bytes, sizeof bytes);
}

std::string Challenge(const std::string& verifier) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    return Base64Url::Encode(digest, sizeof digest);
}

void OpenInBrowser(const std::string& url, engine::Log& log) {
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log.Warning("No browser could be opened (xdg-open); open the address above by hand");
        return;
    }
    ::waitpid(pid, nullptr, 0);  // xdg-open hands the address on and ends
}

// The claims of an ID token, read without checking its signature: the authentication service checks it.
Json Claims(const std::string& idToken) {
    std::size_t first = idToken.find('.');
    std::size_t second = idToken.find('.', first + 1);
    if (first == std::string::npos || second == std::string::npos) return Json();
    std::optional<std::string> payload = Base64Url::Decode(idToken.substr(first + 1, second - first - 1));
    if (!payload) return Json();
    Json claims = Json::parse(*payload, nullptr, false);
    return claims.is_object() ? claims : Json();
}

Error Failure(SignInStatus status, const std::string& message) { return SignInError(status, message); }

}  // namespace

LoopbackGoogleSignIn::LoopbackGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                                           const HostedConfig& config,
                                           const std::filesystem::path& dataDirectory, engine::Log& log,
                                           Options options)
    : dispatcher_(std::move(dispatcher)),
      transport_(transport),
      config_(config),
      log_(log),
      store_(dataDirectory / "google_session.json", log, "Google sign-in", true),
      options_(std::move(options)) {}

LoopbackGoogleSignIn::~LoopbackGoogleSignIn() {
    stopping_ = true;
    flows_.Stop();
}

Task<GoogleSignInUser> LoopbackGoogleSignIn::SignIn() {
    Promise<GoogleSignInUser> promise(dispatcher_);
    if (config_.oauthClientId.empty()) {
        promise.SetException(
            Failure(SignInStatus::DeveloperError, "No \"oauthClientId\" in the services configuration"));
        return promise.GetTask();
    }
    flows_.Run(
        [this, promise, wantIdToken = Configuration().RequestIdToken] { Interactive(promise, wantIdToken); });
    return promise.GetTask();
}

void LoopbackGoogleSignIn::Interactive(const Promise<GoogleSignInUser>& promise, bool wantIdToken) {
    try {
        LoopbackListener listener;
        std::string state = RandomValue();
        std::string verifier = RandomValue();
        std::string url = config_.oauthAuthorizeURL +
                          (config_.oauthAuthorizeURL.find('?') == std::string::npos ? "?" : "&") +
                          "response_type=code&client_id=" + RestTransport::Escape(config_.oauthClientId) +
                          "&redirect_uri=" + RestTransport::Escape(listener.RedirectUri()) +
                          "&scope=" + RestTransport::Escape("openid email profile") + "&state=" + state +
                          "&code_challenge=" + Challenge(verifier) + "&code_challenge_method=S256";
        log_.Info("Sign in with Google in the browser; if none opens, open this address: " + url);
        if (options_.browser) {
            options_.browser(url);
        } else {
            OpenInBrowser(url, log_);
        }
        auto redirect = listener.Await(options_.limit, stopping_);
        if (stopping_) {
            promise.SetCanceled();
            return;
        }
        if (!redirect) {
            promise.SetException(Failure(SignInStatus::Timeout, "No answer came from the browser in time"));
            return;
        }
        if ((*redirect)["state"] != state) {
            promise.SetException(
                Failure(SignInStatus::Error, "The browser's answer does not belong to this sign-in"));
            return;
        }
        if (redirect->count("error") != 0) {
            if ((*redirect)["error"] == "access_denied") {
                promise.SetCanceled();
            } else {
                promise.SetException(Failure(SignInStatus::Error, "The sign-in was refused"));
            }
            return;
        }
        std::string code = (*redirect)["code"];
        if (code.empty()) {
            promise.SetException(Failure(SignInStatus::Error, "The browser's answer holds no code"));
            return;
        }
        std::string body = "grant_type=authorization_code&code=" + RestTransport::Escape(code) +
                           "&redirect_uri=" + RestTransport::Escape(listener.RedirectUri()) +
                           "&code_verifier=" + verifier;
        transport_.Run(Exchange(promise, body, wantIdToken));
    } catch (const std::exception& e) {
        promise.SetException(Failure(SignInStatus::InternalError, e.what()));
    }
}

Task<GoogleSignInUser> LoopbackGoogleSignIn::SignInSilently() {
    Promise<GoogleSignInUser> promise(dispatcher_);
    transport_.Run(Silently(promise, Configuration().RequestIdToken));
    return promise.GetTask();
}

RestCall<void> LoopbackGoogleSignIn::Silently(Promise<GoogleSignInUser> promise, bool wantIdToken) {
    std::string refreshToken;
    try {
        refreshToken = JsonMember::Text(store_.Read(), "refreshToken");
    } catch (const std::exception& e) {
        log_.Error(std::string("The Google sign-in could not be read: ") + e.what());
    }
    if (refreshToken.empty()) {
        promise.SetException(Failure(SignInStatus::SignInRequired, "No Google account has signed in here"));
        co_return;
    }
    co_await Exchange(promise,
                      "grant_type=refresh_token&refresh_token=" + RestTransport::Escape(refreshToken),
                      wantIdToken);
}

RestCall<void> LoopbackGoogleSignIn::Exchange(Promise<GoogleSignInUser> promise, std::string body,
                                              bool wantIdToken) {
    HttpRequest request;
    request.method = "POST";
    request.url = config_.oauthTokenURL;
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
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
    if (!reply.Succeeded() || claims.is_null() || JsonMember::Text(claims, "sub").empty()) {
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
    if (std::string refreshToken = JsonMember::Text(answer, "refresh_token"); !refreshToken.empty()) {
        try {
            store_.Update([&](Json& document) { document = Json{{"refreshToken", refreshToken}}; });
        } catch (const std::exception& e) {
            log_.Error(std::string("The Google sign-in could not be remembered: ") + e.what());
        }
    }
    promise.SetResult(GoogleSignInUser{JsonMember::Text(claims, "name"), JsonMember::Text(claims, "email"),
                                       wantIdToken ? idToken : std::string(), JsonMember::Text(claims, "sub"),
                                       JsonMember::Text(claims, "picture")});
}

void LoopbackGoogleSignIn::SignOut() {
    transport_.Run([this] { Forget(); });
}

void LoopbackGoogleSignIn::Disconnect() {
    // Forgetting the refresh token ends this app's use of the grant; revoking it needs the provider's
    // revocation endpoint, which the configuration does not name.
    SignOut();
}

void LoopbackGoogleSignIn::Forget() {
    try {
        store_.Update([](Json& document) { document = Json::object(); });
    } catch (const std::exception& e) {
        log_.Error(std::string("The Google sign-in could not be forgotten: ") + e.what());
    }
}

}  // namespace services
