#pragma once
// Google sign-in of the hosted services in the browser. The page opens the authorization address in a
// popup whose redirect is the site's own "oauth-return.html"; that page checks the state and posts the
// redirect back to the game (to this origin only, and only a message of this origin from that popup is
// taken). When the browser blocks the popup, the page itself goes to the provider and the return page
// brings the player back: the sign-in then finishes as the game starts (SignInReturned). A popup the
// player closes cancels the sign-in, as a denied consent does; no answer within the time limit fails it
// as Timeout. The request, the checks and the exchange are OAuthGoogleSignIn's, as on the desktop.

#include <chrono>
#include <optional>

#include "platform/services/rest/LiveById.h"
#include "platform/services/rest/OAuthGoogleSignIn.h"

namespace services {

class PageGoogleSignIn final : public OAuthGoogleSignIn {
  public:
    PageGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                     const HostedConfig& config, const std::filesystem::path& dataDirectory, engine::Log& log,
                     std::chrono::milliseconds limit = std::chrono::minutes(3));
    // A popup still open is left to the player; its answer finds nobody.
    ~PageGoogleSignIn() override;

    Task<GoogleSignInUser> SignIn() override;
    bool SignInReturned() const override { return returned_.has_value(); }

    // How the page's popup ended, as it reports it.
    enum class Outcome { Answered = 0, Closed = 1, TimedOut = 2 };
    // The page's answer to flow `flow` of sign-in `owner`: the redirect's parameters as a JSON object.
    static void Answer(unsigned owner, unsigned flow, Outcome outcome, const std::string& redirect);

  private:
    struct Waiting {
        Promise<GoogleSignInUser> promise;
        Authorization authorization;
        bool wantIdToken;
    };
    struct Returned {
        Authorization authorization;
        Redirect redirect;
    };

    void Ended(unsigned flow, Outcome outcome, const std::string& redirect);
    static std::optional<Returned> TakeReturned();

    LiveById<PageGoogleSignIn> live_;
    std::chrono::milliseconds limit_;
    unsigned flow_ = 0;  // the popup awaited, counted from 1
    std::optional<Waiting> waiting_;
    std::optional<Returned> returned_;  // a redirect the page came back with, not yet finished
};

}  // namespace services
