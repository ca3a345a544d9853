#pragma once
// A provider's proof of identity handed to the authentication service. It holds a secret token:
// never log it or store it.

#include <string>

namespace services {

class Credential {
  public:
    // A Google credential from the ID token of a Google-account sign-in; the access token may be empty.
    static Credential Google(std::string idToken, std::string accessToken = {}) {
        return Credential("google.com", std::move(idToken), std::move(accessToken));
    }

    const std::string& Provider() const { return provider_; }
    const std::string& IdToken() const { return idToken_; }
    const std::string& AccessToken() const { return accessToken_; }

  private:
    Credential(std::string provider, std::string idToken, std::string accessToken)
        : provider_(std::move(provider)),
          idToken_(std::move(idToken)),
          accessToken_(std::move(accessToken)) {}

    std::string provider_;
    std::string idToken_;
    std::string accessToken_;
};

}  // namespace services
