#pragma once
// Google sign-in on a desktop, as OAuth 2.0 for installed apps does it: a one-shot listener on
// 127.0.0.1 at a random port takes the redirect; the browser is opened on the authorization address
// (with xdg-open, never through a shell) and the address is also logged, for a machine without a
// browser. No redirect within the time limit fails the sign-in as Timeout; the request, the redirect's
// checks and the exchange are OAuthGoogleSignIn's.

#include <atomic>
#include <chrono>
#include <functional>

#include "platform/services/WorkerThread.h"
#include "platform/services/rest/OAuthGoogleSignIn.h"

namespace services {

class LoopbackGoogleSignIn final : public OAuthGoogleSignIn {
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

  private:
    void Interactive(const Promise<GoogleSignInUser>& promise, bool wantIdToken);

    Options options_;
    std::atomic<bool> stopping_{false};
    WorkerThread flows_;  // last: waits for the browser off the transport's thread; joined first
};

}  // namespace services
