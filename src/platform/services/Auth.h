#pragma once
// The authentication service: the current user (remembered across runs), anonymous, Google-credential
// and e-mail/password sign-in, account creation, profile update and sign-out. Failures carry the codes
// of AuthError. Call from the main thread; tasks may end on any thread.

#include <optional>
#include <string>

#include "platform/services/Credential.h"
#include "platform/services/Task.h"
#include "platform/services/User.h"
#include "platform/services/UserProfile.h"

namespace services {

class Auth {
  public:
    virtual ~Auth() = default;

    // The signed-in user, or none.
    virtual std::optional<User> CurrentUser() const = 0;
    // Signs in as a new anonymous user, or as the current one if that is anonymous.
    virtual Task<User> SignInAnonymouslyAsync() = 0;
    // Signs in with a provider's credential, creating the account on first use.
    virtual Task<User> SignInWithCredentialAsync(const Credential& credential) = 0;
    // Creates an e-mail/password account and signs it in.
    virtual Task<User> CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                           const std::string& password) = 0;
    // Signs in to an existing e-mail/password account.
    virtual Task<User> SignInWithEmailAndPasswordAsync(const std::string& email,
                                                       const std::string& password) = 0;
    // Changes the profile of a user; only the signed-in user's own profile can be changed.
    virtual Task<void> UpdateUserProfileAsync(const User& user, const UserProfile& profile) = 0;
    // Forgets the current user, also for later runs.
    virtual void SignOut() = 0;
};

}  // namespace services
