#pragma once
// Google sign-in as OAuth 2.0 does it for apps that keep no secret: the authorization request carries a
// PKCE challenge (S256) and a state value, which the redirect must return; the redirect's code is
// exchanged for tokens at the token endpoint. How the player's browser is opened and how its redirect
// comes back is the platform's (LoopbackGoogleSignIn on a desktop, PageGoogleSignIn in a page); the
// request, the checks of the redirect and the exchange are this class's, alike on both. A wrong state, a
// missing code or an error answer fail the sign-in with a named status, a refused exchange as
// InvalidAccount; a denied consent cancels it. The Google refresh token is kept in
// "google_session.json" (mode 0600, atomic) for the silent sign-in. Tokens are never logged.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/services/Promise.h"
#include "platform/services/embedded/JsonFileStore.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/RestCall.h"
#include "platform/services/rest/RestTransport.h"

namespace services {

class OAuthGoogleSignIn : public GoogleSignIn {
  public:
    // One authorization request: what its redirect must match and the secret its exchange proves.
    struct Authorization {
        std::string redirectUri;
        std::string state;
        std::string verifier;
        std::string url;  // the address the player's browser opens
    };
    // The query parameters of a redirect, decoded.
    using Redirect = std::map<std::string, std::string>;

    OAuthGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                      const HostedConfig& config, const std::filesystem::path& dataDirectory,
                      engine::Log& log);

    Task<GoogleSignInUser> SignInSilently() override;
    void SignOut() override;
    void Disconnect() override;

  protected:
    // A sign-in without a client id fails at once as DeveloperError; true when one is configured.
    bool Configured(const Promise<GoogleSignInUser>& promise) const;
    // A fresh request (new state and verifier) for a redirect to `redirectUri`.
    Authorization Authorize(const std::string& redirectUri) const;
    // Checks the redirect against its request and, when it holds a code, queues the exchange that
    // ends `promise`; otherwise ends it with the named failure (or cancelled for a denied consent).
    void Finish(const Promise<GoogleSignInUser>& promise, const Authorization& authorization,
                const Redirect& redirect, bool wantIdToken);

    // The failure of a sign-in whose browser gave no answer within the time limit.
    static Error NoAnswerInTime();

    const std::shared_ptr<Dispatcher>& TaskDispatcher() const { return dispatcher_; }
    engine::Log& Logger() const { return log_; }

  private:
    // Coroutines, with their arguments by value: a call outlives its caller's arguments.
    RestCall<void> Silently(Promise<GoogleSignInUser> promise, bool wantIdToken);
    RestCall<void> Exchange(Promise<GoogleSignInUser> promise, std::string body, bool wantIdToken);
    void Forget();

    std::shared_ptr<Dispatcher> dispatcher_;
    RestTransport& transport_;
    HostedConfig config_;
    engine::Log& log_;
    JsonFileStore store_;
};

}  // namespace services
