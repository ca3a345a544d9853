#pragma once
// Where the hosted services are: the project's settings from a JSON file, and, as the services' own
// SDKs do, the emulator hosts from the environment (FIREBASE_AUTH_EMULATOR_HOST and
// FIREBASE_DATABASE_EMULATOR_HOST, "HOST:PORT"), which send the requests to local servers over http.
// Plain http is accepted only for a loopback host: anything else would carry tokens in the clear.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace services {

struct HostedConfig {
    // Reads an environment variable; nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    std::string apiKey;
    std::string identityToolkitURL;  // ".../v1", the accounts endpoints below it
    std::string secureTokenURL;      // ".../v1", the token refresh below it
    std::string databaseURL;         // the database's root, without a trailing slash
    std::string databaseNamespace;   // sent as ?ns= to an emulator; empty for the hosted database
    std::string oauthClientId;
    std::string oauthClientSecret;
    std::string oauthAuthorizeURL;
    std::string oauthTokenURL;

    // Reads the file and the environment; throws std::invalid_argument with a text that names the
    // problem: a missing or malformed file, an unknown or missing key, an unusable URL.
    static HostedConfig Load(const std::filesystem::path& file, const Environment& environment);
    // The same from the JSON text itself; `origin` names it in error texts.
    static HostedConfig Parse(const std::string& text, const std::string& origin,
                              const Environment& environment);
    // The process's environment.
    static std::optional<std::string> ProcessEnvironment(const std::string& name);
};

}  // namespace services
