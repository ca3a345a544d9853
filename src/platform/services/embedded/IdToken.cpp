/*
 * Makes and checks the local provider's ID tokens. Sign encodes a fixed header and the claims,
 * authenticates the joined text and appends the result. Verify goes the other way but checks the
 * signature before it decodes or parses the payload, so the JSON reader sees only text signed
 * under the key. Every rejection looks the same to the caller: an empty optional with no reason.
 */
#include "platform/services/embedded/IdToken.h"

#include <sodium.h>

#include "platform/engine/JsonReader.h"
#include "platform/services/Json.h"
#include "platform/services/embedded/Base64Url.h"
#include "platform/services/embedded/Sodium.h"

namespace services {

namespace {

constexpr const char* kIssuer = "solitaire-embedded-google-signin";
constexpr const char* kHeader = R"({"alg":"HS256","typ":"JWT"})";

using Mac = std::array<unsigned char, crypto_auth_hmacsha256_BYTES>;

// Covers the encoded text including the dot between header and payload, so Verify must pass
// exactly the characters before the second dot.
Mac Authenticate(const std::string& signedPart, const InstallationKey::Bytes& key) {
    Mac mac;
    crypto_auth_hmacsha256(mac.data(), reinterpret_cast<const unsigned char*>(signedPart.data()),
                           signedPart.size(), key.data());
    return mac;
}

std::optional<IdToken::Claims> ClaimsOf(const std::string& payload) {
    std::string error;
    const std::optional<Json> parsed = engine::JsonReader::Parse(payload, error);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& json = *parsed;
    // at() throws on a missing claim and get() on a wrong type, and both end as nothing. Every
    // claim must therefore be present, even a picture that is empty.
    try {
        if (json.at("iss").get<std::string>() != kIssuer) return std::nullopt;
        IdToken::Claims claims{json.at("sub").get<std::string>(),     json.at("aud").get<std::string>(),
                               json.at("email").get<std::string>(),   json.at("name").get<std::string>(),
                               json.at("picture").get<std::string>(), json.at("iat").get<std::int64_t>(),
                               json.at("exp").get<std::int64_t>()};
        if (claims.subject.empty()) return std::nullopt;
        return claims;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string IdToken::Sign(const Claims& claims, const InstallationKey::Bytes& key) {
    // Sign and Verify each initialise the library themselves, ahead of any call into it, so
    // callers need not.
    Sodium::Init();
    Json payload = {{"iss", kIssuer},         {"aud", claims.audience}, {"sub", claims.subject},
                    {"email", claims.email},  {"name", claims.name},    {"picture", claims.picture},
                    {"iat", claims.issuedAt}, {"exp", claims.expiresAt}};
    std::string signedPart =
        Base64Url::Encode(std::string(kHeader)) + "." + Base64Url::Encode(payload.dump());
    Mac mac = Authenticate(signedPart, key);
    return signedPart + "." + Base64Url::Encode(mac.data(), mac.size());
}

std::optional<IdToken::Claims> IdToken::Verify(const std::string& token, const InstallationKey::Bytes& key,
                                               std::int64_t now) {
    Sodium::Init();
    std::size_t first = token.find('.');
    // Exactly two dots are accepted. For "a.b.c", first is 1 and second is 3, so the payload is
    // the 3 - 1 - 1 = 1 character at index 2. Without a first dot, second becomes npos as well.
    std::size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
    std::optional<std::string> signature = Base64Url::Decode(token.substr(second + 1));
    // The verify call below reads a fixed number of bytes from the signature, so a shorter one
    // must be turned away first.
    if (!signature || signature->size() != crypto_auth_hmacsha256_BYTES) return std::nullopt;
    std::string signedPart = token.substr(0, second);
    if (crypto_auth_hmacsha256_verify(reinterpret_cast<const unsigned char*>(signature->data()),
                                      reinterpret_cast<const unsigned char*>(signedPart.data()),
                                      signedPart.size(), key.data()) != 0) {
        return std::nullopt;
    }
    std::optional<std::string> header = Base64Url::Decode(token.substr(0, first));
    std::optional<std::string> payload = Base64Url::Decode(token.substr(first + 1, second - first - 1));
    // The header must equal kHeader byte for byte, so a token naming another algorithm, or the
    // same fields in another order, is refused.
    if (!header || *header != kHeader || !payload) return std::nullopt;
    std::optional<Claims> claims = ClaimsOf(*payload);
    // The expiry second itself is already too late: a token with expiry 4600 passes at 4599 and
    // fails at 4600.
    if (!claims || claims->expiresAt <= now) return std::nullopt;
    return claims;
}

}  // namespace services
