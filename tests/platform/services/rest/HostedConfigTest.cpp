// The hosted services' configuration: what the file must hold, and the emulator hosts of the
// environment.

#include <gtest/gtest.h>

#include <map>

#include "platform/services/rest/HostedConfig.h"

namespace services {
namespace {

// The returned function holds its own copy of the map, so it can outlive the argument. A name that
// is not in the map gives nullopt, as an unset variable would, and not an empty string.
HostedConfig::Environment EnvironmentOf(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// The database address ends in a slash and no OAuth address is given; the tests below rely on
// both.
const char* kFile = R"({"apiKey": "key-1", "databaseURL": "https://solitaire-demo.example.com/",
                        "oauthClientId": "client-1", "oauthClientSecret": "secret-1"})";

TEST(HostedConfig, TheFileNamesTheServicesAndTheOAuthAddressesDefaultToGoogles) {
    HostedConfig config = HostedConfig::Parse(kFile, "services.json", EnvironmentOf({}));
    EXPECT_EQ(config.apiKey, "key-1");
    // The slash at the end of the file's address is removed.
    EXPECT_EQ(config.databaseURL, "https://solitaire-demo.example.com");
    // A namespace is only filled in when the database emulator replaces the address, as in the
    // next test.
    EXPECT_EQ(config.databaseNamespace, "");
    EXPECT_EQ(config.identityToolkitURL, "https://identitytoolkit.googleapis.com/v1");
    EXPECT_EQ(config.secureTokenURL, "https://securetoken.googleapis.com/v1");
    EXPECT_EQ(config.oauthAuthorizeURL, "https://accounts.google.com/o/oauth2/v2/auth");
    EXPECT_EQ(config.oauthTokenURL, "https://oauth2.googleapis.com/token");
    EXPECT_EQ(config.oauthClientSecret, "secret-1");
}

TEST(HostedConfig, EmulatorHostsSendTheRequestsToLocalServers) {
    HostedConfig config =
        HostedConfig::Parse(kFile, "services.json",
                            EnvironmentOf({{"FIREBASE_AUTH_EMULATOR_HOST", "127.0.0.1:9099"},
                                           {"FIREBASE_DATABASE_EMULATOR_HOST", "localhost:9000"}}));
    // Google's host name moves into the path behind the emulator's address, and https becomes
    // http.
    EXPECT_EQ(config.identityToolkitURL, "http://127.0.0.1:9099/identitytoolkit.googleapis.com/v1");
    EXPECT_EQ(config.secureTokenURL, "http://127.0.0.1:9099/securetoken.googleapis.com/v1");
    // The emulator's address replaces the file's completely. What identified the database is kept
    // as the namespace, the first label of the old host: solitaire-demo.example.com gives
    // solitaire-demo.
    EXPECT_EQ(config.databaseURL, "http://localhost:9000");
    EXPECT_EQ(config.databaseNamespace, "solitaire-demo");
}

// Parse must throw invalid_argument, with a message that contains the given fragment.
TEST(HostedConfig, AnUnusableConfigurationIsRefusedWithTheReason) {
    struct Case {
        std::string text;
        std::map<std::string, std::string> environment;
        const char* reason;
    };
    // Past the two texts that are no JSON object, each case breaks a single rule and is otherwise
    // valid, so the reason cannot come from another fault. Plain http is refused for any host but
    // this machine, even for a local network address such as 10.0.0.1. The emulator variables are
    // held to the same idea: they must name this machine and include a port.
    std::vector<Case> cases = {
        {"{\"apiKey\": ", {}, "is not JSON"},
        {"[1, 2]", {}, "must hold one JSON object"},
        {R"({"apiKey": "k", "databaseURL": "https://a.example.com", "colour": "red"})",
         {},
         "unknown key \"colour\""},
        {R"({"apiKey": 7, "databaseURL": "https://a.example.com"})", {}, "\"apiKey\" must be a string"},
        {R"({"databaseURL": "https://a.example.com"})", {}, "\"apiKey\" is missing"},
        {R"({"apiKey": "k"})", {}, "\"databaseURL\" is missing"},
        {R"({"apiKey": "k", "databaseURL": "http://a.example.com"})",
         {},
         "uses http for the host a.example.com"},
        {R"({"apiKey": "k", "databaseURL": "ftp://a.example.com"})", {}, "is not an http or https URL"},
        {R"({"apiKey": "k", "databaseURL": "https://a.example.com", "oauthTokenURL": "http://10.0.0.1/token"})",
         {},
         "\"oauthTokenURL\" uses http"},
        {R"({"apiKey": "k", "databaseURL": "https://a.example.com"})",
         {{"FIREBASE_AUTH_EMULATOR_HOST", "auth.example.com:9099"}},
         "FIREBASE_AUTH_EMULATOR_HOST names auth.example.com, which is not this machine"},
        {R"({"apiKey": "k", "databaseURL": "https://a.example.com"})",
         {{"FIREBASE_DATABASE_EMULATOR_HOST", "127.0.0.1"}},
         "FIREBASE_DATABASE_EMULATOR_HOST must be HOST:PORT"},
    };
    for (const Case& c : cases) {
        // Adds the configuration's text to any failure in the loop, as the checks themselves do
        // not say which case they belong to.
        SCOPED_TRACE(c.text);
        try {
            HostedConfig::Parse(c.text, "services.json", EnvironmentOf(c.environment));
            // Reached only when Parse returned without throwing. An exception of another type is
            // not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // http is fine for this machine.
    EXPECT_NO_THROW(HostedConfig::Parse(R"({"apiKey": "k", "databaseURL": "http://127.0.0.1:8000"})",
                                        "services.json", EnvironmentOf({})));
}

}  // namespace
}  // namespace services
