/*
 * Runs node servers as child processes for the tests, each with a loopback port, a directory and a
 * log. A Start function settles the port, puts together the arguments and hands them to the
 * ServerProcess constructor, which spawns node and returns only once the port accepts connections
 * and the log holds the expected text. From then on the child belongs to that object: a positive
 * pid_ marks a child not yet known to have ended, and Ended is the one place that reaps it. Stop,
 * called by hand or by the destructor, ends the child and sets pid_ to -1.
 */
#include "platform/services/rest/TestServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

#include "support/ReadFile.h"

extern char** environ;

namespace services::testing {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Makes a real connection and drops it at once, so the server sees a client that sends nothing.
bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address = Loopback(port);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Polls without blocking. A successful waitpid also reaps the child, so its pid must not be
// signalled after a true result. An error, such as no such child, counts as ended too. The check
// comes before the clock, so `within` 0 still looks once, then sleeps 20 ms if the child is alive.
bool Ended(pid_t pid, std::chrono::milliseconds within) {
    auto deadline = std::chrono::steady_clock::now() + within;
    do {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// Binds without listening and lets go of the port on return, so the answer holds for that moment
// only. Having no socket at all throws, since trying other ports would not help.
bool Bindable(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("no socket for a free port");
    sockaddr_in address = Loopback(port);
    bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool LogHolds(const std::filesystem::path& log, const std::string& text) {
    return text.empty() || test_support::ReadFile(log).find(text) != std::string::npos;
}

}  // namespace

int FreePort() {
    // Below the range the system takes ports from for outgoing connections and for port 0: a port of
    // that range could be taken by one of them between this check and the server's start.
    int lowest = 32768;
    // If that file cannot be opened, 32768 stays in place and ports come from 12768 to 32767.
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> lowest;
    // 1024 keeps the pick clear of the privileged ports. A system range that starts there or lower
    // leaves nothing to pick from.
    const int from = std::max(1024, lowest - 20000);
    if (lowest <= from) throw std::runtime_error("no ports below the system's own range");
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pick(from, lowest - 1);
    for (int tries = 0; tries < 1000; ++tries) {
        int port = pick(random);
        if (Bindable(port)) return port;
    }
    throw std::runtime_error("no free port on 127.0.0.1");
}

std::filesystem::path NodeModules() {
    return std::filesystem::path(SOLITAIRE_TEST_SERVERS_DIR) / "node_modules";
}

ServerProcess::ServerProcess(std::string name, const std::vector<std::string>& arguments,
                             const std::filesystem::path& directory, int port,
                             const std::map<std::string, std::string>& environment, const std::string& ready)
    : name_(std::move(name)), directory_(directory), port_(port) {
    std::filesystem::create_directories(directory_);
    std::vector<std::string> words = {"node"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv borrows the buffers of `words`, so `words` must neither grow nor go away before the
    // spawn; envp depends on `pairs` in the same way.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        std::size_t equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    variables["HOME"] = directory_.string();
    variables["TMPDIR"] = directory_.string();
    // Last, so the caller's entries win over both the inherited ones and HOME and TMPDIR.
    for (const auto& [key, value] : environment) variables[key] = value;
    std::vector<std::string> pairs;
    for (const auto& [key, value] : variables) pairs.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (std::string& pair : pairs) envp.push_back(pair.data());
    envp.push_back(nullptr);

    std::string log = (directory_ / "server.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // O_TRUNC drops the log of an earlier run in this directory, whose ready text would otherwise
    // end the wait too early.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // File actions run in the order they were added: the log is opened before the directory
    // changes, so a relative directory_ still resolves from the parent's own.
    posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
    int failed = ::posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start node for " + name_);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Accepts(port_) || !LogHolds(directory_ / "server.log", ready)) {
        // This doubles as the pause between two probes, about 50 ms, and notices an early death at
        // the same time. pid_ is then cleared because the child is already reaped.
        if (Ended(pid_, std::chrono::milliseconds(50))) {
            pid_ = -1;
            throw std::runtime_error(name_ + " ended before it listened:\n" + Log());
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // A constructor that throws gets no destructor call, so the child has to be ended
            // here; Log() then also includes what it wrote while stopping.
            Stop();
            throw std::runtime_error(name_ + " did not get ready on port " + std::to_string(port_) + ":\n" +
                                     Log());
        }
    }
}

ServerProcess::~ServerProcess() { Stop(); }

bool ServerProcess::Running() {
    // Clearing pid_ makes a later Stop return at once rather than signal a reaped pid, which the
    // system may have given to another process.
    if (pid_ > 0 && Ended(pid_, std::chrono::milliseconds(0))) pid_ = -1;
    return pid_ > 0;
}

void ServerProcess::Stop() {
    // Makes a second call harmless, and keeps -1 away from kill, where it would mean every process
    // the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // Long enough for the authentication emulator to save its accounts on the way out.
    if (!Ended(pid_, std::chrono::seconds(15))) {
        ::kill(pid_, SIGKILL);
        // SIGKILL cannot be ignored; this wait is there to reap the child so that it does not
        // linger as a zombie.
        Ended(pid_, std::chrono::seconds(5));
    }
    pid_ = -1;
}

std::string ServerProcess::Log() const {
    std::string all = test_support::ReadFile(directory_ / "server.log");
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
}

// The emulator asks the outside for its news of the day at start: a proxy on a closed port of this
// machine turns that into a refusal here, while its own loopback traffic stays direct.
static std::map<std::string, std::string> OutsideThroughAClosedPort() {
    std::map<std::string, std::string> variables;
    for (const char* proxy : {"HTTP_PROXY", "HTTPS_PROXY", "http_proxy", "https_proxy"})
        variables[proxy] = "http://127.0.0.1:9";
    for (const char* direct : {"NO_PROXY", "no_proxy"}) variables[direct] = "127.0.0.1,localhost,::1";
    return variables;
}

std::unique_ptr<ServerProcess> StartAuthEmulator(const std::filesystem::path& directory, int port,
                                                 const std::filesystem::path& state) {
    std::filesystem::create_directories(directory);
    // Settled first, since the same number goes into firebase.json and to ServerProcess, which
    // polls it.
    if (port == 0) port = FreePort();
    // The hub and the logging port are fixed by default: give them free ones too, so that two runs
    // on one machine do not meet. Without the ui line the emulator tries a download and dies.
    std::ofstream(directory / "firebase.json")
        << "{\"emulators\": {\"auth\": {\"host\": \"127.0.0.1\", \"port\": " << port
        << "}, \"hub\": {\"host\": \"127.0.0.1\", \"port\": " << FreePort()
        << "}, \"logging\": {\"host\": \"127.0.0.1\", \"port\": " << FreePort()
        << "}, \"ui\": {\"enabled\": false}, \"singleProjectMode\": true}}\n";
    std::vector<std::string> arguments = {(NodeModules() / "firebase-tools/lib/bin/firebase.js").string(),
                                          "emulators:start",
                                          "--only",
                                          "auth",
                                          "--project",
                                          "demo-test"};
    if (!state.empty()) {
        // Read from `state` when it exists, written there on the way out (SIGTERM) either way.
        arguments.push_back("--import=" + state.string());
        arguments.push_back("--export-on-exit");
    }
    // It listens before it has read the saved accounts; it says so once they are in.
    return std::make_unique<ServerProcess>("the authentication emulator", arguments, directory, port,
                                           OutsideThroughAClosedPort(), "All emulators ready");
}

std::unique_ptr<ServerProcess> StartDatabaseBridge(const std::filesystem::path& directory,
                                                   const std::string& authHost,
                                                   const std::string& databaseNamespace, int port) {
    if (port == 0) port = FreePort();
    std::filesystem::path source(SOLITAIRE_SOURCE_DIR);
    // The script gets these by position. No ready text is passed, so accepting a connection is
    // enough to count as started.
    return std::make_unique<ServerProcess>(
        "the database bridge",
        std::vector<std::string>{(source / "tests/platform/services/rest/database-bridge.cjs").string(),
                                 NodeModules().string(), std::to_string(port), std::to_string(FreePort()),
                                 databaseNamespace, authHost,
                                 (source / "deploy/database.rules.json").string()},
        directory, port);
}

std::unique_ptr<ServerProcess> StartOAuthServer(const std::filesystem::path& directory) {
    int port = FreePort();
    std::filesystem::path source(SOLITAIRE_SOURCE_DIR);
    return std::make_unique<ServerProcess>(
        "the OAuth 2.0 server",
        std::vector<std::string>{(source / "tests/platform/services/rest/oauth-server.mjs").string(),
                                 NodeModules().string(), std::to_string(port)},
        directory, port);
}

}  // namespace services::testing
