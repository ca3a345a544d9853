#pragma once
// The real servers the hosted-services tests talk to, started on 127.0.0.1 at free ports from the npm
// packages that scripts/install-test-servers.sh installed, and stopped by their own node process id.
// Each runs in a directory of its own (its HOME and TMPDIR too), so that runs side by side on one
// machine share nothing.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace services::testing {

// A port on 127.0.0.1 that nothing listens on now, picked at random below the system's own range.
int FreePort();

class ServerProcess {
  public:
    // Starts `node` with the arguments in `directory`, its output going to "server.log" there, and waits
    // until it accepts connections on `port` and, when `ready` is given, its log holds that text; throws
    // std::runtime_error with the log's end when it does not.
    ServerProcess(std::string name, const std::vector<std::string>& arguments,
                  const std::filesystem::path& directory, int port,
                  const std::map<std::string, std::string>& environment = {}, const std::string& ready = {});
    // Stops the server: SIGTERM, then SIGKILL when it has not ended within 15 s.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // The log's last 4000 characters.
    std::string Log() const;
    // False once the server has ended by itself.
    bool Running();
    void Stop();

  private:
    std::string name_;
    std::filesystem::path directory_;
    int port_;
    pid_t pid_ = -1;
};

// The folder of the installed node packages.
std::filesystem::path NodeModules();

// The authentication service's own emulator (firebase-tools), project "demo-test". `port` 0 picks a free
// one. With a `state` folder its accounts outlive it: saved there when it is stopped, read back at its
// next start, as the hosted service keeps them across an outage. Returns once the accounts are in.
std::unique_ptr<ServerProcess> StartAuthEmulator(const std::filesystem::path& directory, int port = 0,
                                                 const std::filesystem::path& state = {});
// The realtime database simulator (firebase-server with the rules of deploy/database.rules.json) behind
// its REST bridge (database-bridge.cjs); Port() is the bridge's. Tokens are checked at `authHost`.
// `port` 0 picks a free one; another starts the bridge again where an earlier one was.
std::unique_ptr<ServerProcess> StartDatabaseBridge(const std::filesystem::path& directory,
                                                   const std::string& authHost,
                                                   const std::string& databaseNamespace, int port = 0);
// The OAuth 2.0 server for the Google flow (oauth2-mock-server, started by oauth-server.mjs, which lets
// the browser choose the account).
std::unique_ptr<ServerProcess> StartOAuthServer(const std::filesystem::path& directory);

}  // namespace services::testing
