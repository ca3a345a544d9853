#pragma once
// Google sign-in on a desktop, as OAuth 2.0 for installed apps does it: a one-shot listener on
// 127.0.0.1 at a random port takes the redirect; the authorization request carries a PKCE challenge
// (S256) and a state value, which the redirect must return; the browser is opened on the address (with
// xdg-open, never through a shell) and the address is also logged, for a machine without a browser; the
// code is exchanged for tokens at the token endpoint. A wrong state, a missing code, a refused exchange
// or no redirect within the time limit fail the sign-in with a named status; a denied consent cancels it.
// The Google refresh token is kept in "google_session.json" (mode 0600, atomic) for silent sign-in.
// Tokens are never logged.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/services/Promise.h"
#include "platform/services/WorkerThread.h"
#include "platform/services/embedded/JsonFileStore.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/RestCall.h"
#include "platform/services/rest/RestTransport.h"

namespace services {

class LoopbackGoogleSignIn final : public GoogleSignIn {
  public:
    // Shows the authorization address to the player.
    using Browser = std::function<void(const std::string& url)>;

    struct Options {
        std::chrono::milliseconds limit = std::chrono::minutes(3);  // for the player in the browser
        Browser browser;                                            // empty: xdg-open
    };

    LoopbackGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                         const HostedConfig& config, const std::filesystem::path& dataDirectory,
                         engine::Log& log, Options options);

    // Abandons a sign-in that waits for the browser (it ends cancelled) and joins the flow's thread.
    ~LoopbackGoogleSignIn() override;

    Task<GoogleSignInUser> SignIn() override;
    Task<GoogleSignInUser> SignInSilently() override;
    void SignOut() override;
    void Disconnect() override;

  private:
    void Interactive(const Promise<GoogleSignInUser>& promise, bool wantIdToken);
    // Coroutines, with their arguments by value: a call outlives its caller's arguments.
    RestCall<void> Silently(Promise<GoogleSignInUser> promise, bool wantIdToken);
    RestCall<void> Exchange(Promise<GoogleSignInUser> promise, std::string body, bool wantIdToken);
    void Forget();

    std::shared_ptr<Dispatcher> dispatcher_;
    RestTransport& transport_;
    HostedConfig config_;
    engine::Log& log_;
    JsonFileStore store_;
    Options options_;
    std::atomic<bool> stopping_{false};
    WorkerThread flows_;  // last: waits for the browser off the transport's thread; joined first
};

}  // namespace services
