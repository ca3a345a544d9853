#pragma once
// The result of a successful Google-account sign-in. IdToken is a secret: never log it or store it.

#include <string>

namespace services {

struct GoogleSignInUser {
    std::string DisplayName;
    std::string Email;
    std::string IdToken;   // empty unless the configuration requested it
    std::string UserId;    // the Google account's own id
    std::string ImageUrl;  // the picture's address; empty when the account has none
};

}  // namespace services
