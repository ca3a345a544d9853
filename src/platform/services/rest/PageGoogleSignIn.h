#pragma once
// Google sign-in of the hosted services in the browser: the desktop's loopback flow needs a listener
// the page cannot open, so every sign-in fails as DeveloperError with a message that names the other
// ways in; the silent sign-in fails as SignInRequired, as with no account signed in before.

#include <memory>

#include "platform/services/GoogleSignIn.h"
#include "platform/services/Promise.h"

namespace services {

class PageGoogleSignIn final : public GoogleSignIn {
  public:
    explicit PageGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher) : dispatcher_(std::move(dispatcher)) {}

    Task<GoogleSignInUser> SignIn() override;
    Task<GoogleSignInUser> SignInSilently() override;
    void SignOut() override {}
    void Disconnect() override {}

  private:
    std::shared_ptr<Dispatcher> dispatcher_;
};

}  // namespace services
