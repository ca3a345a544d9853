/*
 * Builds the services' settings from a JSON text and the environment, and throws
 * std::invalid_argument at the first problem. Load reads the file for Parse, which fills the
 * fields through a table of known keys, adds the default OAuth addresses, checks the configured
 * URLs and lastly lets the emulator variables replace the hosted addresses. The order matters: the
 * database namespace comes from the configured URL, which the emulator's address then overwrites.
 * Split takes URLs apart for the checks of both sources.
 */
#include "platform/services/rest/HostedConfig.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/services/Json.h"

namespace services {

namespace {

constexpr const char* kIdentityToolkit = "https://identitytoolkit.googleapis.com/v1";
constexpr const char* kSecureToken = "https://securetoken.googleapis.com/v1";
constexpr const char* kAuthorize = "https://accounts.google.com/o/oauth2/v2/auth";
constexpr const char* kToken = "https://oauth2.googleapis.com/token";

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string rest;  // ":port/path...", as written
};

// Changes ASCII letters only, whatever the locale, so that schemes and hosts compare equal in any
// case.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<UrlParts> Split(const std::string& url) {
    std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    UrlParts parts{Lower(url.substr(0, colon)), {}, {}};
    std::size_t start = colon + 3;
    std::size_t end = start;
    // An IPv6 address contains colons itself, so it runs to the closing bracket: "[::1]:9000"
    // gives the host "[::1]", brackets included, and the rest ":9000".
    if (end < url.size() && url[end] == '[') {
        end = url.find(']', end);
        if (end == std::string::npos) return std::nullopt;
        ++end;
    } else {
        while (end < url.size() && url[end] != ':' && url[end] != '/' && url[end] != '?' && url[end] != '#')
            ++end;
    }
    parts.host = Lower(url.substr(start, end - start));
    parts.rest = url.substr(end);
    if (parts.host.empty() || parts.host.find('@') != std::string::npos) return std::nullopt;
    // Spaces and control characters are refused anywhere in the URL. The cast keeps bytes from
    // 0x80 up from counting as such where char is signed.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    return parts;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// Checks a URL of the file: https anywhere, http only on a loopback host.
std::string CheckedURL(const std::string& key, const std::string& url, const std::string& origin) {
    std::optional<UrlParts> parts = Split(url);
    if (!parts || (parts->scheme != "https" && parts->scheme != "http"))
        throw std::invalid_argument(origin + ": \"" + key + "\" is not an http or https URL");
    if (parts->scheme == "http" && !IsLoopback(parts->host))
        throw std::invalid_argument(origin + ": \"" + key + "\" uses http for the host " + parts->host +
                                    ", which is not this machine; use https");
    // Returned as written; the lower-cased parts serve the checks alone.
    return url;
}

// "HOST:PORT" of an emulator variable, as the base URL of its plain-http server.
std::string EmulatorURL(const std::string& variable, const std::string& value) {
    std::string url = "http://" + value;
    std::optional<UrlParts> parts = Split(url);
    // After the host there must be a colon and then digits to the end: "localhost:9099" passes,
    // while "localhost", "localhost:" and "localhost:9099/x" do not. A failed Split also makes
    // this false, so parts can be used below the check.
    bool hasPort = parts && parts->rest.size() > 1 && parts->rest[0] == ':' &&
                   parts->rest.find_first_not_of("0123456789", 1) == std::string::npos;
    if (!hasPort) throw std::invalid_argument(variable + " must be HOST:PORT, not \"" + value + "\"");
    if (!IsLoopback(parts->host))
        throw std::invalid_argument(variable + " names " + parts->host +
                                    ", which is not this machine: emulators are reached over plain http");
    return url;
}

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

HostedConfig HostedConfig::Load(const std::filesystem::path& file, const Environment& environment) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read the services configuration " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), environment);
}

HostedConfig HostedConfig::Parse(const std::string& text, const std::string& origin,
                                 const Environment& environment) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw std::invalid_argument(origin + " is not JSON: " + e.what());
    }
    if (!document.is_object()) throw std::invalid_argument(origin + " must hold one JSON object");

    HostedConfig config;
    // Maps each accepted key to the field it fills. The pointers lead into config, so the table is
    // of use only while that object stays in place.
    const std::map<std::string, std::string*> keys = {
        {"apiKey", &config.apiKey},
        {"databaseURL", &config.databaseURL},
        {"oauthClientId", &config.oauthClientId},
        {"oauthClientSecret", &config.oauthClientSecret},
        {"oauthAuthorizeURL", &config.oauthAuthorizeURL},
        {"oauthTokenURL", &config.oauthTokenURL},
    };
    for (const auto& [key, value] : document.items()) {
        auto known = keys.find(key);
        // A misspelled optional key is reported here instead of quietly leaving its default in
        // force.
        if (known == keys.end()) throw std::invalid_argument(origin + ": unknown key \"" + key + "\"");
        if (!value.is_string()) throw std::invalid_argument(origin + ": \"" + key + "\" must be a string");
        *known->second = value.get<std::string>();
    }
    for (const char* required : {"apiKey", "databaseURL"}) {
        // A key absent from the file leaves its field empty, so one test covers both cases.
        if (keys.at(required)->empty())
            throw std::invalid_argument(origin + ": \"" + std::string(required) + "\" is missing or empty");
    }
    // Filled in before the checks, so that defaults and configured addresses pass through the same
    // ones. A key given as an empty string gets the default too.
    if (config.oauthAuthorizeURL.empty()) config.oauthAuthorizeURL = kAuthorize;
    if (config.oauthTokenURL.empty()) config.oauthTokenURL = kToken;
    // Called only for the exception; the returned URL is the one passed in.
    CheckedURL("oauthAuthorizeURL", config.oauthAuthorizeURL, origin);
    CheckedURL("oauthTokenURL", config.oauthTokenURL, origin);
    config.databaseURL = WithoutTrailingSlash(CheckedURL("databaseURL", config.databaseURL, origin));

    config.identityToolkitURL = kIdentityToolkit;
    config.secureTokenURL = kSecureToken;
    if (std::optional<std::string> host = environment("FIREBASE_AUTH_EMULATOR_HOST");
        host && !host->empty()) {
        // Both services share the emulator's one port, and the hosted name becomes the first part
        // of the path to tell them apart. An empty variable counts as unset.
        std::string base = EmulatorURL("FIREBASE_AUTH_EMULATOR_HOST", *host);
        config.identityToolkitURL = base + "/identitytoolkit.googleapis.com/v1";
        config.secureTokenURL = base + "/securetoken.googleapis.com/v1";
    }
    if (std::optional<std::string> host = environment("FIREBASE_DATABASE_EMULATOR_HOST");
        host && !host->empty()) {
        // The emulator serves many databases on one port and tells them apart by the namespace, the
        // first label of the configured host.
        std::string label = Split(config.databaseURL)->host;
        // Split succeeds here because the URL has passed CheckedURL. The host "demo.example.com"
        // gives "demo"; a host without a dot is taken whole.
        config.databaseNamespace = label.substr(0, label.find('.'));
        config.databaseURL = EmulatorURL("FIREBASE_DATABASE_EMULATOR_HOST", *host);
    }
    return config;
}

std::optional<std::string> HostedConfig::ProcessEnvironment(const std::string& name) {
    // Null means not set, while a variable set to nothing comes back as an empty string. The value
    // is copied because later changes to the environment may invalidate the pointer.
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace services
