// The main thread's longest frame while the hosted services' requests run: a Google sign-in (browser
// redirect, code exchange, credential sign-in), a best-time upload (read, write) and a leaderboard
// load of 60 records, against a local server on 127.0.0.1 that answers as the hosted services' REST
// interfaces do. The frames run back to back, unpaced; the figure is the work of the slowest one.
// Also the peak resident memory of the program itself (solitaire --headless --services hosted)
// playing the same flow with an anonymous player.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/HostedServices.h"
#include "platform/ui/Button.h"
#include "scenes/GameScene.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/SigninScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// The calling thread's own CPU time, in milliseconds: a frame's work, not the time others took the core.
double ThreadMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Builds a token in the JWT form header.payload.signature with the signature left empty, which is
// why the text ends in a dot. The parts are base64url without padding.
std::string Unsigned(const nlohmann::json& claims) {
    auto encode = [](const std::string& text) {
        static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::string out;
        unsigned value = 0;
        int bits = 0;
        for (unsigned char c : text) {
            // At most 4 bits are left over from earlier bytes, so only the low 12 bits of value
            // count here, and older bits shifted out at the top do no harm.
            value = (value << 8) | c;
            bits += 8;
            while (bits >= 6) out += kDigits[(value >> (bits -= 6)) & 63];
        }
        if (bits > 0) out += kDigits[(value << (6 - bits)) & 63];
        return out;
    };
    return encode(R"({"alg":"none"})") + "." + encode(claims.dump()) + ".";
}

// The hosted services' REST interfaces as far as the flow needs them, on 127.0.0.1.
class HostedStandIn {
  public:
    // The routes are all registered before the server starts. Binding comes before the thread, so
    // the port is known when Host() is first asked, and the constructor returns only once the
    // server is running.
    HostedStandIn() {
        server_.set_tcp_nodelay(true);
        nlohmann::json session = {{"localId", "uid-bench"},          {"idToken", "id-token"},
                                  {"refreshToken", "refresh-token"}, {"expiresIn", "3600"},
                                  {"displayName", "Bench"},          {"email", "bench@example.com"}};
        // The body is turned into text once, at registration, and the handler keeps that copy, so
        // a request costs no JSON work here.
        auto answer = [](const nlohmann::json& body) {
            return [text = body.dump()](const httplib::Request&, httplib::Response& response) {
                response.set_content(text, "application/json");
            };
        };
        // Requests to an authentication emulator carry the real service's host name as the first
        // part of the path.
        const std::string accounts = "/identitytoolkit.googleapis.com/v1/accounts:";
        server_.Post(accounts + "signUp", answer(session));
        server_.Post(accounts + "signInWithIdp", answer(session));
        server_.Post(accounts + "lookup", answer({{"users", {session}}}));
        server_.Post("/token", answer({{"id_token", Unsigned({{"sub", "g-bench"}, {"name", "Bench"}})},
                                       {"refresh_token", "google-refresh"}}));
        nlohmann::json records = nlohmann::json::object();
        // The times are all different and out of key order: 7919 % 60 is 59, so records 0, 1 and 2
        // get 30.0, 44.75 and 44.5.
        for (int i = 0; i < 60; ++i)
            records["uid" + std::to_string(i)] = {{"kullaniciid", "g" + std::to_string(i)},
                                                  {"kullaniciadi", "Player " + std::to_string(i)},
                                                  {"kullanicifoto", ""},
                                                  {"kullanicizaman", 30.0 + ((i * 7919) % 60) * 0.25}};
        // The route matches the path alone, so query parameters change nothing and all 60 records
        // are sent.
        server_.Get("/userssolitare.json", answer(records));
        // A JSON null is how the database says that nothing is stored there, so an upload finds no
        // earlier record of the player.
        server_.Get(R"(/userssolitare/[^/]+\.json)", answer(nullptr));
        // Nothing is kept of what is written: a leaderboard load after an upload still gets the
        // same 60 records.
        server_.Put(R"(/userssolitare/[^/]+\.json)",
                    [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HostedStandIn() {
        // Stopping makes the listen call return, which lets the join end. A thread still joinable
        // at its destruction would terminate the program.
        server_.stop();
        thread_.join();
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Url() const { return "http://" + Host(); }
    // The configuration file's text.
    std::string Config() const {
        // No route serves /authorize, because Browse reads the authorize URL itself instead of
        // fetching it.
        return R"({"apiKey": "bench", "databaseURL": "https://bench.example.com", "oauthClientId": "bench", )"
               R"("oauthAuthorizeURL": ")" +
               Url() + R"(/authorize", "oauthTokenURL": ")" + Url() + R"(/token"})";
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The browser: sends the loopback redirect with a code and the request's own state.
void Browse(const std::string& url) {
    auto parameter = [&](const std::string& name) {
        // For the last parameter find gives npos, and substr then takes everything up to the end
        // of the URL.
        std::size_t start = url.find(name + "=") + name.size() + 1;
        return url.substr(start, url.find('&', start) - start);
    };
    std::string redirect = parameter("redirect_uri");  // http%3A%2F%2F127.0.0.1%3APORT%2F
    // The search starts at offset 10, past the encoded colon after "http", so it finds the one
    // before the port. With port 54321 this leaves "54321%2F", and the next line cuts it at the
    // percent sign.
    std::string port = redirect.substr(redirect.find("%3A", 10) + 3);
    port = port.substr(0, port.find('%'));
    // The request blocks until the listener answers, so it runs on a thread of its own and the
    // sign-in gets control back at once. Port and state are captured by value because url may be
    // gone by then.
    std::thread([port, state = parameter("state")] {
        httplib::Client listener("127.0.0.1", std::stoi(port));
        listener.Get(("/?code=bench-code&state=" + state).c_str());
    }).detach();
}

// The game with the hosted services behind it, talking to its own local server. The server is the
// first member, so it is destroyed last, after the services that send it requests.
class HostedGame {
  public:
    HostedGame() {
        dir_ = std::filesystem::temp_directory_path() / ("hosted-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // This lookup stands in for the process environment: both emulator variables lead to the
        // local server, and other names count as unset.
        services::HostedConfig config = services::HostedConfig::Parse(
            server_.Config(), "the benchmark's configuration",
            [this](const std::string& name) -> std::optional<std::string> {
                if (name == "FIREBASE_AUTH_EMULATOR_HOST" || name == "FIREBASE_DATABASE_EMULATOR_HOST")
                    return server_.Host();
                return std::nullopt;
            });
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dir_, 7});
        services::LoopbackGoogleSignIn::Options google;
        google.browser = Browse;
        services_ = std::make_unique<services::HostedServices>(config, dir_, engine_->log(), google);
        engine_->SetServices(services_.get());
        // Pumping inside the frame puts the work of completed requests into the frame's measured
        // time.
        engine_->AddFrameHook([this] { services_->MainThread().Pump(); });
        engine_->AddScene(SigninScene::Builder(false));
        engine_->AddScene(GameScene::Builder());
        engine_->LoadScene(SigninScene::kBuildIndex);
        FramesUntil([] { return true; }, 5);
    }
    ~HostedGame() {
        // The engine holds the services pointer and a hook that uses it, so it must go before
        // them; the members' reverse order would do the opposite.
        engine_.reset();
        services_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Runs frames until `done` holds and nothing is pending (at least `minimum`); the main thread's work
    // in the longest one, in milliseconds.
    double FramesUntil(const std::function<bool()>& done, int minimum = 1) {
        double longest = 0;
        auto deadline = Clock::now() + std::chrono::seconds(10);
        // Being busy keeps the loop going even when done() already holds, so a caller with no
        // condition of its own can pass one that is always true and still wait for its requests.
        for (int i = 0; i < minimum || !done() || services_->Busy(); ++i) {
            double start = ThreadMilliseconds();
            engine_->Frame(1.0 / 60.0);
            // Only the frame lies between the two readings; the checks of done() and Busy() are
            // not counted.
            longest = std::max(longest, ThreadMilliseconds() - start);
            // The limit is wall-clock time, since a thread's CPU time hardly advances while it
            // waits for an answer.
            if (Clock::now() > deadline) throw std::runtime_error("the flow did not end within 10 s");
        }
        return longest;
    }
    // Also a control of the menu's closed "More" list.
    void Press(const char* name) {
        engine_->scene().FindIncludingInactive(name)->GetComponent<engine::Button>()->Click();
    }
    engine::Engine& engine() { return *engine_; }
    std::size_t Rows() const {
        return engine_->scene().FindIncludingInactive(LeaderboardPanel::kContainerName)->children().size();
    }

  private:
    HostedStandIn server_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<services::HostedServices> services_;
};

// Each iteration plays the whole flow in a new game, and each counter keeps the slowest frame of
// its step over all iterations. The time the benchmark itself prints also covers building and
// closing the game.
void HostedLongestFrame(benchmark::State& state) {
    double signIn = 0, upload = 0, load = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        HostedGame game;
        game.Press("OnSignIn");
        signIn = std::max(signIn, game.FramesUntil([&] {
            return game.engine().scene().buildIndex() == GameScene::kBuildIndex;
        }));
        // The call that starts the upload runs outside the measured frames, as do the button
        // clicks.
        SigninSampleScript::instance.Get()->OyunSonuDatabaseUpdate(83.47f);
        upload = std::max(upload, game.FramesUntil([] { return true; }));
        game.Press("LoadLeaderboard");
        // Waiting for rows as well as for idle services makes sure the frame that builds them is
        // among those measured.
        load = std::max(load, game.FramesUntil([&] { return game.Rows() > 0; }));
        rows = game.Rows();
    }
    state.counters["signInMs"] = signIn;
    state.counters["uploadMs"] = upload;
    state.counters["loadMs"] = load;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(HostedLongestFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// The program's own peak: solitaire --headless --services hosted, an anonymous sign-in and a
// leaderboard load, its maximum resident set as the kernel counts it.
void HostedPeakMemory(benchmark::State& state) {
    // The server runs in this process, so its memory is not part of the child's figure.
    HostedStandIn server;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hosted-memory-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "services.json") << server.Config();
    std::ofstream(dir / "script.txt")
        << "settle\nbutton AnonymousSignIn\nsettle\nbutton LoadLeaderboard\nsettle\ndump\n";
    long peak = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");  // a fresh start each time: nobody remembered
        pid_t pid = ::fork();
        if (pid == 0) {
            std::string host = server.Host();
            ::setenv("FIREBASE_AUTH_EMULATOR_HOST", host.c_str(), 1);
            ::setenv("FIREBASE_DATABASE_EMULATOR_HOST", host.c_str(), 1);
            // These strings must live until execl, which is given pointers into them.
            std::string config = (dir / "services.json").string(), data = (dir / "data").string(),
                        script = (dir / "script.txt").string();
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(SOLITAIRE_BINARY, "solitaire", "--headless", "--services", "hosted", "--services-config",
                    config.c_str(), "--data-dir", data.c_str(), "--script", script.c_str(),
                    static_cast<char*>(nullptr));
            // Reached only if execl fails. Leaving this way skips destructors and exit handlers,
            // which in the forked copy would try to join a server thread that exists only in the
            // parent.
            std::_Exit(127);
        }
        int status = 0;
        // wait4 reports the usage of this one child, so every run gives its own peak and the
        // largest is kept.
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        // The exit code means something only after a normal exit, hence the order of the tests. A
        // failed start shows up here as 127.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
        peak = std::max(peak, usage.ru_maxrss);
    }
    state.counters["peakKiB"] = static_cast<double>(peak);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(HostedPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
