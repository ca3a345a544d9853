/*
 * Starts three local server processes once for the whole test program and builds the
 * hosted-service configurations that point at them. The first call to SharedServers starts the
 * processes through a single gtest environment, which keeps them and their addresses until its
 * teardown. The configurations are parsed from inline JSON, while the emulator addresses come from
 * a lookup callback that is asked for them by name.
 */
#include "platform/services/rest/HostedTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

namespace services::testing {

namespace {

// Owns the servers; gtest tears it down after the last test, which stops them.
class ServersEnvironment : public ::testing::Environment {
  public:
    const Servers& Get() {
        // auth_ also serves as the mark that the servers are started, so later calls return the
        // same addresses.
        if (!auth_) {
            auth_ = StartAuthEmulator(dir_ / "auth");
            oauth_ = StartOAuthServer(dir_ / "oauth");
            servers_.authHost = "127.0.0.1:" + std::to_string(auth_->Port());
            // The bridge is given the authentication emulator's address, so that emulator has to
            // be started first.
            database_ = StartDatabaseBridge(dir_ / "database", servers_.authHost, "demo-test");
            servers_.databaseHost = "127.0.0.1:" + std::to_string(database_->Port());
            servers_.oauthURL = "http://127.0.0.1:" + std::to_string(oauth_->Port());
        }
        return servers_;
    }
    void TearDown() override {
        // A server that ended during the run explains the failures it caused.
        for (ServerProcess* server : {auth_.get(), oauth_.get(), database_.get()}) {
            // A null pointer is a server that was not started, as in a run whose tests never asked
            // for one; that is no failure.
            if (server != nullptr && !server->Running())
                ADD_FAILURE() << "A test server ended during the run; its log:\n" << server->Log();
        }
        // Reverse order of need: the bridge stops before the emulator whose address it was given.
        database_.reset();
        oauth_.reset();
        auth_.reset();
    }

  private:
    // Declared before the processes and so destroyed after them: their directories outlast them.
    TempDir dir_;
    std::unique_ptr<ServerProcess> auth_;
    std::unique_ptr<ServerProcess> oauth_;
    std::unique_ptr<ServerProcess> database_;
    Servers servers_;
};

ServersEnvironment* TheEnvironment() {
    // gtest takes ownership of the environment and deletes it; the static only keeps the pointer,
    // so that repeated calls register one environment.
    static ServersEnvironment* environment =
        static_cast<ServersEnvironment*>(::testing::AddGlobalTestEnvironment(new ServersEnvironment));
    return environment;
}

// Registered before main runs, so that gtest tears the servers down at the end.
[[maybe_unused]] ServersEnvironment* const kRegistered = TheEnvironment();

}  // namespace

const Servers& SharedServers() { return TheEnvironment()->Get(); }

HostedConfig ConfigWithAuthAt(const std::string& authHost) {
    std::string text = R"({"apiKey": "test-key", "databaseURL": "https://demo-test.example.com"})";
    return HostedConfig::Parse(text, "the test configuration",
                               [authHost](const std::string& name) -> std::optional<std::string> {
                                   // Only this name is answered, and the shared servers are not
                                   // started by this function.
                                   if (name == "FIREBASE_AUTH_EMULATOR_HOST") return authHost;
                                   return std::nullopt;
                               });
}

HostedConfig LocalConfig(const std::string& databaseHost) {
    const Servers& servers = SharedServers();
    std::string text =
        R"({"apiKey": "test-key", "databaseURL": "https://demo-test.example.com", "oauthClientId": "solitaire-desktop", "oauthAuthorizeURL": ")" +
        servers.oauthURL + R"(/authorize", "oauthTokenURL": ")" + servers.oauthURL + R"(/token"})";
    return HostedConfig::Parse(text, "the test configuration",
                               [&](const std::string& name) -> std::optional<std::string> {
                                   if (name == "FIREBASE_AUTH_EMULATOR_HOST") return servers.authHost;
                                   if (name == "FIREBASE_DATABASE_EMULATOR_HOST")
                                       return databaseHost.empty() ? servers.databaseHost : databaseHost;
                                   return std::nullopt;
                               });
}

std::string FreshEmail(const std::string& who) {
    static std::atomic<int> counter{0};
    return who + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + "@example.com";
}

}  // namespace services::testing
