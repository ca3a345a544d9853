#pragma once
// What a Google-account sign-in asks for. Everything is off or empty unless set.

#include <string>
#include <vector>

namespace services {

struct GoogleSignInConfiguration {
    bool UseGameSignIn = false;
    std::string WebClientId;  // the OAuth web client id; the audience of the ID token
    bool RequestAuthCode = false;
    bool ForceTokenRefresh = false;
    bool RequestEmail = false;
    bool RequestIdToken = false;  // without it the result's IdToken is empty
    bool RequestProfile = false;
    bool HidePopups = false;
    std::string AccountName;
    std::vector<std::string> AdditionalScopes;
};

}  // namespace services
