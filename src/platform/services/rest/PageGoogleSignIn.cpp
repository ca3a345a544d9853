#include "platform/services/rest/PageGoogleSignIn.h"

#include "platform/services/SignInStatus.h"

namespace services {

Task<GoogleSignInUser> PageGoogleSignIn::SignIn() {
    return Promise<GoogleSignInUser>::Faulted(
        dispatcher_, SignInError(SignInStatus::DeveloperError,
                                 "Google sign-in is not available in the browser with the hosted services; "
                                 "sign in with an e-mail address or without an account"));
}

Task<GoogleSignInUser> PageGoogleSignIn::SignInSilently() {
    return Promise<GoogleSignInUser>::Faulted(
        dispatcher_, SignInError(SignInStatus::SignInRequired, "No Google account has signed in here"));
}

}  // namespace services
