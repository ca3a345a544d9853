#pragma once
// The ID token of the local Google-account provider: a JSON Web Token signed with HMAC-SHA256 under the
// installation's key (header.payload.signature, each base64url). The embedded authentication accepts a
// token only when the signature verifies, the issuer is this provider and it has not expired.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/embedded/InstallationKey.h"

namespace services {

class IdToken {
  public:
    struct Claims {
        std::string subject;   // the Google account id
        std::string audience;  // the OAuth web client id the token was issued for
        std::string email;
        std::string name;
        std::string picture;
        std::int64_t issuedAt = 0;   // seconds since 1970
        std::int64_t expiresAt = 0;  // seconds since 1970
    };

    // The signed token for these claims.
    static std::string Sign(const Claims& claims, const InstallationKey::Bytes& key);
    // The claims of a token that verifies under the key and has not expired at `now`; nothing otherwise.
    static std::optional<Claims> Verify(const std::string& token, const InstallationKey::Bytes& key,
                                        std::int64_t now);
};

}  // namespace services
