#include "platform/services/rest/HostedProgram.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/services/rest/HostedTestSupport.h"

namespace services::testing {

// The reference points into this object's lines, or to a shared null, so the Played must outlive
// its use. Lines without a scene, such as database answers or text that did not parse, are passed
// over.
const nlohmann::json& Played::Dump() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->contains("scene")) return *it;
    static const nlohmann::json none;
    return none;
}

std::vector<nlohmann::json> Played::Dumps() const {
    std::vector<nlohmann::json> dumps;
    for (const nlohmann::json& line : lines)
        if (line.contains("scene")) dumps.push_back(line);
    return dumps;
}

HostedProgram::HostedProgram(std::filesystem::path dir) : dir_(std::move(dir)) {
    // Only the OAuth addresses go into the file; the authentication and database hosts are set for
    // each run in Command.
    const Servers& servers = SharedServers();
    std::ofstream(dir_ / "services.json")
        << R"({"apiKey": "test-key", "databaseURL": "https://demo-test.example.com", "oauthClientId": "solitaire-desktop", )"
        << R"("oauthAuthorizeURL": ")" << servers.oauthURL << R"(/authorize", "oauthTokenURL": ")"
        << servers.oauthURL << R"(/token"})";
    std::filesystem::create_directories(dir_ / "bin");
    // The account file is read at each call, so a new choice needs no new script, and a missing
    // file adds nothing to the address. Curl runs in the background so that the caller gets
    // control back while the redirects are followed.
    std::ofstream(dir_ / "bin/xdg-open") << "#!/bin/sh\n"
                                            "account=$(cat '"
                                         << (dir_ / "google-account").string()
                                         << "' 2>/dev/null)\n"
                                            "curl -s -L -o /dev/null --max-time 20 \"$1$account\" &\n";
    ::chmod((dir_ / "bin/xdg-open").c_str(), 0755);
}

void HostedProgram::ChooseGoogleAccount(const std::string& subject, const std::string& name,
                                        const std::string& email, const std::string& picture) {
    // Starts with an ampersand because the browser script appends the text to an address that
    // already has a query. Escaping keeps a picture address with its own separators in one
    // parameter.
    std::ofstream(dir_ / "google-account")
        << "&sub=" << RestTransport::Escape(subject) << "&name=" << RestTransport::Escape(name)
        << "&email=" << RestTransport::Escape(email) << "&picture=" << RestTransport::Escape(picture);
}

std::string HostedProgram::Command(const std::string& data, const std::string& script,
                                   const std::string& options, const Hosts& hosts) const {
    const Servers& servers = SharedServers();
    // The bin directory comes first on PATH so that its xdg-open is found before the system's,
    // with the rest kept for curl and the shell. Each empty host falls back to the shared server
    // separately.
    return "env PATH='" + (dir_ / "bin").string() + ":" + std::getenv("PATH") +
           "' FIREBASE_AUTH_EMULATOR_HOST=" + (hosts.auth.empty() ? servers.authHost : hosts.auth) +
           " FIREBASE_DATABASE_EMULATOR_HOST=" +
           (hosts.database.empty() ? servers.databaseHost : hosts.database) + " " + SOLITAIRE_BINARY +
           " --headless --seed " + std::to_string(seed_) + " --services hosted --services-config '" +
           (dir_ / "services.json").string() + "' --data-dir '" + (dir_ / data).string() + "' --script '" +
           script + "' " + options;
}

Played ReadPlayed(const std::filesystem::path& out, const std::filesystem::path& err, int status) {
    Played run;
    // An exit code of 2 arrives as a wait status and is unpacked to 2; a program ended by a signal
    // gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadFile(out));
    // A line that does not parse is kept as a discarded value instead of throwing, which also lets
    // AwaitDumps read a file whose last line is half written.
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    run.errors = ReadFile(err);
    return run;
}

Played HostedProgram::Play(const std::string& data, const std::string& script, const std::string& options,
                           const Hosts& hosts) const {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(dir_ / "script.txt") << script;
    std::string command = Command(data, (dir_ / "script.txt").string(), options, hosts) + " > '" +
                          (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() + "'";
    return ReadPlayed(dir_ / "out", dir_ / "err", std::system(command.c_str()));
}

std::unique_ptr<RunningProgram> HostedProgram::Start(const std::string& data, const std::string& options,
                                                     const Hosts& hosts) const {
    // The dash makes the program read its script from standard input, which is the pipe.
    return std::make_unique<RunningProgram>(Command(data, "-", options, hosts), dir_ / "out", dir_ / "err");
}

RunningProgram::RunningProgram(const std::string& command, std::filesystem::path out,
                               std::filesystem::path err)
    : out_(std::move(out)), err_(std::move(err)) {
    std::string redirected = command + " > '" + out_.string() + "' 2> '" + err_.string() + "'";
    // Close-on-exec, so that no server started meanwhile holds the script open past End.
    script_ = ::popen(redirected.c_str(), "we");
    if (script_ == nullptr) throw std::runtime_error("cannot start " + command);
}

RunningProgram::~RunningProgram() {
    // Covers a test that returns early on a failed assertion before calling End.
    if (script_ != nullptr) ::pclose(script_);
}

void RunningProgram::Send(const std::string& lines) {
    std::fputs(lines.c_str(), script_);
    // Without the flush the lines could stay in the buffer while AwaitDumps waits for their
    // result.
    std::fflush(script_);
}

// The count runs from the start of the program, not from the last Send: after dumps 1 and 2, the
// next wait asks for 3. The output file is read afresh on each pass.
bool RunningProgram::AwaitDumps(std::size_t count) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (ReadPlayed(out_, err_, 0).Dumps().size() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

Played RunningProgram::End() {
    // Closing the pipe ends the script, and pclose then waits for the program to exit.
    int status = ::pclose(script_);
    // Keeps the destructor from closing the pipe a second time; nothing may be sent after this.
    script_ = nullptr;
    return ReadPlayed(out_, err_, status);
}

}  // namespace services::testing
