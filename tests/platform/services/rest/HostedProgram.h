#pragma once
// The program itself with --services hosted, pointed at the test servers through its configuration file
// and the emulator variables, playing scripts. The browser of the Google sign-in is played by an
// xdg-open on PATH that follows the authorization address's redirects with curl, signing in as the
// account the test chose (the OAuth server reads it from the address, see oauth-server.mjs).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace services::testing {

struct Played {
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string errors;

    // The last dump of the run; null when there is none.
    const nlohmann::json& Dump() const;
    // Every dump of the run, oldest first.
    std::vector<nlohmann::json> Dumps() const;
    bool Said(const std::string& text) const { return errors.find(text) != std::string::npos; }
};

// What a run printed, read from its two files; `status` as std::system or pclose gives it.
Played ReadPlayed(const std::filesystem::path& out, const std::filesystem::path& err, int status);

// Where a run sends its requests, "HOST:PORT" each; empty: the shared servers.
struct Hosts {
    std::string auth;
    std::string database;
};

// A run fed its script line by line as the test goes (`--script -`), for a test that acts on the servers
// in the middle of one run.
class RunningProgram {
  public:
    RunningProgram(const std::string& command, std::filesystem::path out, std::filesystem::path err);
    // Ends the script and waits for the program, when End has not.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void Send(const std::string& lines);
    // Waits until the program has printed `count` dumps in all; false when a minute passes first.
    bool AwaitDumps(std::size_t count) const;
    // Ends the script, waits for the program's end and returns what it printed.
    Played End();

  private:
    std::FILE* script_;
    std::filesystem::path out_;
    std::filesystem::path err_;
};

class HostedProgram {
  public:
    // Keeps its files (the configuration, the browser, the runs' output) in `dir`.
    explicit HostedProgram(std::filesystem::path dir);

    // The runs deal from this seed (7 unless set).
    void UseSeed(std::uint64_t seed) { seed_ = seed; }
    // The browser signs in as this Google account from now on.
    void ChooseGoogleAccount(const std::string& subject, const std::string& name, const std::string& email,
                             const std::string& picture = {});

    // Plays `script` on the data directory `dir`/`data` and waits for the program's end.
    Played Play(const std::string& data, const std::string& script, const std::string& options = "",
                const Hosts& hosts = {}) const;
    // Starts a run whose script the test sends as it goes.
    std::unique_ptr<RunningProgram> Start(const std::string& data, const std::string& options = "",
                                          const Hosts& hosts = {}) const;

    const std::filesystem::path& Dir() const { return dir_; }

  private:
    std::string Command(const std::string& data, const std::string& script, const std::string& options,
                        const Hosts& hosts) const;

    std::filesystem::path dir_;
    std::uint64_t seed_ = 7;
};

}  // namespace services::testing
