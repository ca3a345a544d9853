#pragma once
// The default authentication: accounts in the data file (see AccountTable), every change a transaction,
// the current user remembered across runs; accounts an older version kept in "accounts.json" are
// imported at the first opening. Anonymous accounts get fresh random ids; a Google credential
// must carry an ID token signed by this installation's key and maps the Google account to an account of
// its own id; e-mail accounts keep their password only as an Argon2id hash. Repeated wrong passwords
// lock an account for a while: the count and the lock are read and written in the transaction that checks
// the password, so guesses from many processes at once get no more answers than one process would. A
// stored hash is checked only when it carries the cost this build writes; any other is a damaged record.
// Requests run in order on the auth's worker thread (hashing is slow). Nothing secret is logged or
// stored in the clear.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/services/Auth.h"
#include "platform/services/Json.h"
#include "platform/services/Promise.h"
#include "platform/services/WorkerThread.h"
#include "platform/services/embedded/AccountTable.h"
#include "platform/services/embedded/InstallationKey.h"
#include "platform/services/embedded/PasswordHasher.h"
#include "platform/services/embedded/SqliteConnection.h"

namespace services {

class EmbeddedAuth final : public Auth {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Options {
        PasswordHasher::Cost hashCost = PasswordHasher::Cost::Interactive();
        int maxFailedSignIns = 10;  // wrong passwords in a row that lock the account
        std::chrono::seconds lockout = std::chrono::minutes(15);
        Clock clock = [] { return std::chrono::system_clock::now(); };
    };

    // `key` verifies Google ID tokens. The data file is opened, and the remembered user read, only when
    // the user is first asked for or a request is first made.
    EmbeddedAuth(std::shared_ptr<Dispatcher> dispatcher, const std::filesystem::path& dataDirectory,
                 engine::Log& log, std::shared_ptr<InstallationKey> key, Options options);
    // The same with the default options.
    EmbeddedAuth(std::shared_ptr<Dispatcher> dispatcher, const std::filesystem::path& dataDirectory,
                 engine::Log& log, std::shared_ptr<InstallationKey> key);

    std::optional<User> CurrentUser() const override;
    Task<User> SignInAnonymouslyAsync() override;
    Task<User> SignInWithCredentialAsync(const Credential& credential) override;
    Task<User> CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                   const std::string& password) override;
    Task<User> SignInWithEmailAndPasswordAsync(const std::string& email,
                                               const std::string& password) override;
    Task<void> UpdateUserProfileAsync(const User& user, const UserProfile& profile) override;
    void SignOut() override;

    // Delays every later request by this long on the worker, so that tests see tasks pending.
    void SetLatency(std::chrono::milliseconds latency) { latency_ = latency.count(); }

  private:
    // What a request ends with: the user it signed in or changed, or the error.
    struct Outcome {
        std::optional<User> user;
        std::optional<Error> error;
    };
    enum class Effect { SignsIn, ChangesUser };

    template <class T>
    Task<T> Start(Effect effect, std::function<Outcome()> request);
    void Adopt(Effect effect, const User& user);

    Outcome SignInAnonymously();
    Outcome SignInWithGoogle(const std::string& idToken);
    Outcome CreateWithPassword(const std::string& email, const std::string& password);
    Outcome SignInWithPassword(const std::string& email, const std::string& password);
    Outcome UpdateProfile(const std::string& userId, const UserProfile& profile);
    Outcome CheckPassword(Account account, const std::string& password);
    User AddAccount(Account account);
    std::int64_t Now() const;
    void Setup(SqliteConnection& db, const std::filesystem::path& dataDirectory);
    // Reads the remembered user into current_ the first time it is called.
    void ReadRemembered() const;
    void Import(const Json& document);

    std::shared_ptr<Dispatcher> dispatcher_;
    engine::Log& log_;
    mutable SqliteConnection db_;  // mutable: the first CurrentUser() opens it
    std::shared_ptr<InstallationKey> key_;
    PasswordHasher hasher_;
    Options options_;
    mutable std::once_flag rememberedRead_;
    mutable std::mutex mutex_;
    mutable std::optional<User> current_;
    std::atomic<long long> latency_{0};
    WorkerThread worker_;  // last: on destruction it finishes the queued requests while the rest exists
};

}  // namespace services
