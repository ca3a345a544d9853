// Data files and requests that a careless or hostile hand left: deep nesting, wrong shapes, planted
// links, endless paths, raised hash costs, many processes guessing a password at once.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/services/AuthError.h"
#include "platform/services/DatabaseErrorCode.h"
#include "platform/services/embedded/EmbeddedAuth.h"
#include "platform/services/embedded/EmbeddedServices.h"
#include "support/ServicesTestSupport.h"

namespace services {
namespace {

using test_support::Await;
using test_support::FirstCauseCode;
using test_support::ReadFile;
using test_support::TempDir;

constexpr const char* kPassword = "Correct-Horse-42";

// `{"x":[[[[...]]]]}`, `depth` arrays deep.
std::string Nested(std::size_t depth) {
    // Well-formed JSON whose only trouble is its depth: 2 gives {"x":[[]]}, and 100000 gives
    // 200,006 characters.
    return "{\"x\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// The names in the directory that start with `prefix`.
std::vector<std::string> NamesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// Only entries at Error level count; a warning with the same text does not.
bool LoggedErrorNaming(const engine::Log& log, const std::string& text) {
    for (const engine::LogEntry& e : log.Entries())
        if (e.level == engine::LogLevel::Error && e.text.find(text) != std::string::npos) return true;
    return false;
}

// services starts null, so a test can plant its files before Open. It is declared last and so is
// destroyed while the directory and the log still exist.
class HostileDataTest : public ::testing::Test {
  protected:
    template <class T>
    Task<T> Run(const Task<T>& task) {
        test_support::PumpUntil(services->MainThread(), [&] { return task.IsCompleted(); });
        return task;
    }
    // Builds the new services before it lets go of old ones, so a test that must not have two over
    // the directory resets services first.
    void Open() { services = std::make_unique<EmbeddedServices>(dir.path(), log); }
    // Every service still answers: an anonymous sign-in, a write and read back, the Google profiles.
    void ExpectWorkingServices() {
        Task<User> user = Run(services->DefaultAuth().SignInAnonymouslyAsync());
        ASSERT_TRUE(user.IsCompletedSuccessfully()) << user.Exception()->ToString();
        // Has to lie under the id just signed in, as writes to other players' records are refused.
        const std::string path = "users/" + user.Result().UserId + "/xp";
        Task<void> write = Run(services->DefaultDatabase().GetReference(path).SetValueAsync(7));
        ASSERT_TRUE(write.IsCompletedSuccessfully()) << write.Exception()->ToString();
        Task<DataSnapshot> read = Run(services->DefaultDatabase().GetReference(path).GetValueAsync());
        ASSERT_TRUE(read.IsCompletedSuccessfully());
        EXPECT_EQ(read.Result().Value(), 7);
        GoogleSignIn& google = services->DefaultGoogleSignIn();
        google.Configuration().WebClientId = "client";
        google.Configuration().RequestIdToken = true;
        Task<GoogleSignInUser> account = Run(google.SignIn());
        ASSERT_TRUE(account.IsCompletedSuccessfully()) << account.Exception()->ToString();
        Task<User> signedIn = Run(
            services->DefaultAuth().SignInWithCredentialAsync(Credential::Google(account.Result().IdToken)));
        EXPECT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.Exception()->ToString();
    }

    TempDir dir;
    engine::Log log;
    std::unique_ptr<EmbeddedServices> services;
};

TEST_F(HostileDataTest, UnusableDataFilesAreKeptAsideLoggedAndTheServicesStartClean) {
    struct Case {
        const char* file;
        std::string content;
    };
    // The contents fail in different ways: nesting deep enough to exhaust the stack of a recursive
    // parser, a list at the top, a leaf where a tree of players belongs, members of the wrong
    // type, and bytes that are not a database. Several are valid JSON of modest size, so a parser
    // alone would let them through.
    const Case cases[] = {
        {"accounts.json", Nested(100000)},
        {"database.json", Nested(100000)},
        {"google_accounts.json", Nested(100000)},
        {"database.json", "[1,2]"},
        {"database.json", R"({"users": "x"})"},
        {"database.json", R"({"userssolitare": {"uid1": 83.47}})"},
        {"accounts.json", R"({"accounts": {"u1": {"email": 7, "anonymous": "no"}}, "current": "u1"})"},
        {"accounts.json", R"({"accounts": [], "current": 5})"},
        {"google_accounts.json", R"({"profiles": [{"id": 5, "name": true, "email": [], "picture": {}}]})"},
        {"google_accounts.json", R"({"profiles": {"id": "1"}, "last": "1"})"},
        {"solitaire.db", std::string(4096, 'x') + " planted where the data file belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.content.substr(0, 60));
        // Closed before the directory is emptied, so nothing from the last case writes into this
        // one. The log is cleared for a like reason: an old error must not satisfy the check
        // below.
        services.reset();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        log.Clear();
        // The unnamed stream is closed at the end of the statement, so the whole content is
        // written before Open.
        std::ofstream(dir / c.file) << c.content;
        Open();
        ExpectWorkingServices();
        services.reset();
        const std::vector<std::string> aside =
            NamesStartingWith(dir.path(), std::string(c.file) + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u) << "the unusable file is kept aside under a name of its own";
        EXPECT_EQ(ReadFile(dir / aside[0]), c.content) << "as it was";
        EXPECT_TRUE(LoggedErrorNaming(log, aside[0])) << "the log says where it went";
        EXPECT_NE(ReadFile(dir / c.file), c.content) << "gone, or made anew";
    }
}

TEST_F(HostileDataTest, EndlessPathsAndDeepValuesAreRefusedWithoutRecursion) {
    Open();
    // The one good write. After the refusals it has to be all that is stored.
    Task<void> keep = Run(services->LocalDatabase().SetAsOwner("keep", 1));
    ASSERT_TRUE(keep.IsCompletedSuccessfully());
    std::string endless;
    // Two characters a round make a path of 1,048,576 characters.
    for (int i = 0; i < 524288; ++i) endless += "a/";
    std::string long10k;
    for (int i = 0; i < 10000; ++i) long10k += "b/";
    Json deep = 1;
    // Each round wraps the last value once more: {"d":{"d":1}} after two.
    for (int i = 0; i < 100; ++i) deep = Json{{"d", std::move(deep)}};
    struct Case {
        const char* what;
        std::string path;
        Json value;
    };
    const Case cases[] = {
        {"524,288 parts", endless, 1},
        {"10,000 parts", long10k, "x"},
        {"a value 100 levels deep", "deep", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The refusal has to come as a fault of the task. A step that recursed once per part could
        // run out of stack on the first path.
        Task<void> write = Run(services->LocalDatabase().SetAsOwner(c.path, c.value));
        ASSERT_TRUE(write.IsFaulted());
        EXPECT_EQ(FirstCauseCode(write), static_cast<int>(DatabaseErrorCode::InvalidData));
    }
    Task<DataSnapshot> root = Run(services->DefaultDatabase().RootReference().GetValueAsync());
    ASSERT_TRUE(root.IsCompletedSuccessfully());
    EXPECT_EQ(root.Result().GetRawJsonValue(), R"({"keep":1})") << "nothing of them was stored";
    // The bound of 10,485,760 bytes is ten times the text of the longest path. Storing an entry
    // for each of its parts, with the full path up to there, would go far beyond it.
    std::uintmax_t stored = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.is_regular_file()) stored += entry.file_size();
    EXPECT_LT(stored, 10u * 1024 * 1024);
}

TEST_F(HostileDataTest, APlantedLinkBesideTheDataIsNeverFollowed) {
    const std::filesystem::path victim = dir / "victim.txt";
    std::ofstream(victim) << "precious";
    // Each link bears a name next to a data file's and leads to victim, so a write through it
    // would change the text checked at the end.
    for (const char* planted : {"database.json.tmp", "accounts.json.tmp", "google_accounts.json.tmp",
                                "solitaire.db-journal", "database.json.lock"}) {
        std::filesystem::create_symlink(victim, dir / planted);
    }
    Open();
    ExpectWorkingServices();
    // Closed before the victim is read, so that writes made while shutting down count too.
    services.reset();
    EXPECT_EQ(ReadFile(victim), "precious");
}

// Waits on a pipe until the parent lets every child go at once; then one wrong password.
[[noreturn]] void GuessOnce(const std::filesystem::path& dir, int gate) {
    char go;
    // No byte is ever sent: read returns 0 once all write ends are closed, and 0 passes this test.
    // Only an error ends in status 90.
    if (::read(gate, &go, 1) < 0) _exit(90);
    // Everything is built anew in the child, because the threads of a parent do not survive a
    // fork.
    engine::Log log;
    auto dispatcher = std::make_shared<Dispatcher>();
    EmbeddedAuth::Options options;
    // Equal to the cost the account was made with; a stored hash of another cost counts as a
    // corrupt record, as the last test shows.
    options.hashCost = PasswordHasher::Cost{1, 1024 * 1024};
    EmbeddedAuth auth(dispatcher, dir, log, std::make_shared<InstallationKey>(dir / "signin.key", log),
                      options);
    // Nothing pumps the main thread here: the worker completes the task and the loop polls for it.
    Task<User> guess = auth.SignInWithEmailAndPasswordAsync("mel@example.com", "wrong-guess");
    while (!guess.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Error* error = guess.Exception();
    // _exit skips the exit handlers and buffered output inherited from the parent. The exit status
    // keeps the low eight bits, so a code arrives whole only from 0 to 255; 91 marks a guess that
    // ended without an inner error.
    _exit(error == nullptr || error->inner.empty() ? 91 : error->inner.front().code);
}

TEST(HostileAccounts, ParallelGuessesFromManyProcessesGetAtMostTenAnswers) {
    TempDir dir;
    {
        // The account is made in a block of its own, so its dispatcher and auth are gone before
        // the first fork and the children meet just the files.
        engine::Log log;
        auto dispatcher = std::make_shared<Dispatcher>();
        EmbeddedAuth::Options options;
        options.hashCost = PasswordHasher::Cost{1, 1024 * 1024};
        EmbeddedAuth auth(dispatcher, dir.path(), log,
                          std::make_shared<InstallationKey>(dir / "signin.key", log), options);
        ASSERT_TRUE(Await(*dispatcher, auth.CreateUserWithEmailAndPasswordAsync("mel@example.com", kPassword))
                        .IsCompletedSuccessfully());
    }
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 30; ++i) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must close its copy of the write end, or its own read would never see the end
        // of the pipe. GuessOnce does not return, so a child never goes on to fork others.
        if (child == 0) {
            ::close(gate[1]);
            GuessOnce(dir.path(), gate[0]);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // every child's read returns now
    int wrong = 0, locked = 0;
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        int code = WEXITSTATUS(status);
        wrong += code == static_cast<int>(AuthError::WrongPassword);
        locked += code == static_cast<int>(AuthError::TooManyRequests);
    }
    // With 30 children, ten and twenty account for each one. Processes that counted attempts
    // without shutting each other out could let more than ten through.
    EXPECT_EQ(wrong, 10) << "ten wrong answers, then the lock";
    EXPECT_EQ(locked, 20);
}

TEST(HostileAccounts, AStoredHashWithOtherCostParametersIsACorruptRecordNotAMinutesLongLogin) {
    TempDir dir;
    engine::Log log;
    auto dispatcher = std::make_shared<Dispatcher>();
    auto key = std::make_shared<InstallationKey>(dir / "signin.key", log);
    EmbeddedAuth::Options options;
    options.hashCost = PasswordHasher::Cost::Minimum();
    std::string hash = PasswordHasher(options.hashCost).Hash(kPassword);
    // Picks the stretch from "m=" up to the next "$"; the rest of the hash stays as made. The
    // check has to come before replace, which throws when its position is past the end.
    std::size_t m = hash.find("m="), end = hash.find("$", m);
    ASSERT_NE(m, std::string::npos);
    hash.replace(m, end - m, "m=4194304,t=1000,p=1");
    Json accounts = {{"accounts",
                      {{"u1",
                        {{"displayName", "Mel"},
                         {"email", "mel@example.com"},
                         {"anonymous", false},
                         {"passwordHash", hash}}}}}};
    std::ofstream(dir / "accounts.json") << accounts.dump();
    EmbeddedAuth auth(dispatcher, dir.path(), log, key, options);
    // The password is the right one, so the fault cannot come from a wrong guess. Failure is the
    // code for a record whose cost differs from the configured one.
    Task<User> login = Await(*dispatcher, auth.SignInWithEmailAndPasswordAsync("mel@example.com", kPassword));
    ASSERT_TRUE(login.IsFaulted());
    EXPECT_EQ(FirstCauseCode(login), static_cast<int>(AuthError::Failure));
    EXPECT_TRUE(LoggedErrorNaming(log, "u1"));
    EXPECT_FALSE(auth.CurrentUser());
}

}  // namespace
}  // namespace services
