#pragma once
// The Google-account sign-in component. A failed sign-in faults with an aggregate whose first inner
// error is an ErrorKind::SignIn error with a SignInStatus code; a sign-in the player abandons ends
// cancelled. Call from the main thread.

#include "platform/services/GoogleSignInConfiguration.h"
#include "platform/services/GoogleSignInUser.h"
#include "platform/services/Task.h"

namespace services {

class GoogleSignIn {
  public:
    virtual ~GoogleSignIn() = default;

    // The configuration the next sign-in uses; callers replace it or change single options.
    GoogleSignInConfiguration& Configuration() { return configuration_; }
    // Signs in with the account the player chooses.
    virtual Task<GoogleSignInUser> SignIn() = 0;
    // Signs in again, without asking, the account that signed in last; fails as SignInRequired without one.
    virtual Task<GoogleSignInUser> SignInSilently() = 0;
    // Whether a sign-in the player began before the app was left for the provider's page has come back
    // and waits to finish: the next SignIn finishes it instead of asking the player again.
    virtual bool SignInReturned() const { return false; }
    // Signs the account out of this app.
    virtual void SignOut() = 0;
    // Disconnects the account from this app.
    virtual void Disconnect() = 0;

  private:
    GoogleSignInConfiguration configuration_;
};

}  // namespace services
