/*
 * Runs account requests one after another on a worker thread and answers through promises. A
 * request passes through Start, which runs the matching private method, turns exceptions into
 * errors and, on success, has Adopt update the user in memory before the promise is fulfilled. Who
 * is signed in is kept twice: as current_, guarded by mutex_, and as a remembered id in the
 * database, from which current_ is filled once before first use. SignOut clears the first at once
 * and the second on the worker.
 */
#include "platform/services/embedded/EmbeddedAuth.h"

#include <thread>

#include "platform/services/AuthError.h"
#include "platform/services/embedded/EmailAddress.h"
#include "platform/services/embedded/IdToken.h"
#include "platform/services/embedded/LegacyImport.h"
#include "platform/services/embedded/RandomId.h"
#include "platform/services/embedded/RememberedValues.h"

namespace services {

namespace {

constexpr std::size_t kUserIdLength = 28;
// The message for WeakPassword spells this number out, so the two must change together.
constexpr std::size_t kMinPasswordCharacters = 6;
// Only the user id is stored under this name; the name and e-mail address are read from the
// account itself.
const std::string kCurrentUser = "current user";

// Leaves the password hash, the Google subject and the lock state behind, so callers of the public
// interface do not see them.
User UserOf(const Account& account) {
    return User{account.userId, account.displayName, account.email, account.anonymous};
}

// An optional member of an imported account record: absent, or of the kind `holds` accepts.
template <class Check>
void ExpectMember(const Json& record, const char* name, const std::string& where, Check holds) {
    if (record.contains(name))
        LegacyImport::Expect(holds(record[name]), "\"" + where + "/" + name + "\" is of the wrong kind");
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top two bits are 10.
// "naïve" takes 6 bytes but counts as 5, so it is too short for a password.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

Error Refusal(AuthError code) {
    switch (code) {
        case AuthError::MissingEmail:
            return MakeAuthError(code, "An e-mail address must be given.");
        case AuthError::MissingPassword:
            return MakeAuthError(code, "A password must be given.");
        case AuthError::InvalidEmail:
            return MakeAuthError(code, "The e-mail address is badly formatted.");
        case AuthError::WeakPassword:
            return MakeAuthError(code, "The password must be at least 6 characters long.");
        case AuthError::EmailAlreadyInUse:
            return MakeAuthError(code, "The e-mail address is already in use by another account.");
        case AuthError::UserNotFound:
            return MakeAuthError(code, "There is no account for this e-mail address.");
        case AuthError::WrongPassword:
            return MakeAuthError(code, "The password is wrong.");
        case AuthError::TooManyRequests:
            return MakeAuthError(code, "Too many wrong passwords for this account; try again later.");
        case AuthError::InvalidCredential:
            return MakeAuthError(code, "The credential is malformed, forged or has expired.");
        case AuthError::NoSignedInUser:
            return MakeAuthError(code, "This user is not the one signed in.");
        case AuthError::None:
        case AuthError::Failure:
        case AuthError::UserDisabled:  // the rest only come from the hosted service
        case AuthError::OperationNotAllowed:
        case AuthError::InvalidUserToken:
        case AuthError::UserTokenExpired:
        case AuthError::NetworkRequestFailed:
        case AuthError::InvalidApiKey:
            break;
    }
    return MakeAuthError(AuthError::Failure, "The request failed.");
}

// The stored form of the address, or the refusal for a missing or malformed one and a missing password.
std::optional<Error> CheckFields(const std::string& email, const std::string& password,
                                 std::string& address) {
    // Empty fields are told apart from malformed ones before anything is parsed; an address of
    // blanks alone is not empty and ends as InvalidEmail. `address` is written only on success.
    if (email.empty()) return Refusal(AuthError::MissingEmail);
    if (password.empty()) return Refusal(AuthError::MissingPassword);
    std::optional<std::string> normalized = EmailAddress::Normalize(email);
    if (!normalized) return Refusal(AuthError::InvalidEmail);
    address = *normalized;
    return std::nullopt;
}

}  // namespace

// The directory is copied into the setup function because that runs after the constructor's
// reference may be gone. hasher_ is declared before options_ in the class, so hashCost is read
// before `options` is moved from.
EmbeddedAuth::EmbeddedAuth(std::shared_ptr<Dispatcher> dispatcher, const std::filesystem::path& dataDirectory,
                           engine::Log& log, std::shared_ptr<InstallationKey> key, Options options)
    : dispatcher_(std::move(dispatcher)),
      log_(log),
      db_(dataDirectory, log, [this, dataDirectory](SqliteConnection& db) { Setup(db, dataDirectory); }),
      key_(std::move(key)),
      hasher_(options.hashCost),
      options_(std::move(options)) {}

// Callers that arrive while the first read is running wait in call_once, so none of them takes a
// current_ that is still unread for a signed-out user.
void EmbeddedAuth::ReadRemembered() const {
    std::call_once(rememberedRead_, [this] {
        std::optional<User> remembered;
        // The exception is caught inside call_once, which therefore counts as done: a failed read
        // is logged once, not repeated, and the run starts with nobody signed in.
        try {
            remembered = db_.Read([this]() -> std::optional<User> {
                std::optional<std::string> userId = RememberedValues::Get(db_, kCurrentUser);
                // A remembered id whose account no longer exists counts as nobody signed in.
                std::optional<Account> account = userId ? AccountTable::ById(db_, *userId) : std::nullopt;
                if (!account) return std::nullopt;
                return UserOf(*account);
            });
        } catch (const std::exception& e) {
            log_.Error(std::string("The remembered user could not be read: ") + e.what());
        }
        // The lock covers the assignment only, so the database is not read while mutex_ is held.
        std::lock_guard lock(mutex_);
        current_ = std::move(remembered);
    });
}

void EmbeddedAuth::Setup(SqliteConnection& db, const std::filesystem::path& dataDirectory) {
    // The tables have to exist before the import below adds accounts and the remembered user to
    // them.
    db.Write([&] {
        AccountTable::CreateTable(db);
        RememberedValues::CreateTable(db);
    });
    LegacyImport::Run(db, dataDirectory / "accounts.json", "Accounts", log_,
                      [this](const Json& document) { Import(document); });
}

// The document of older versions: {"accounts": {uid: record}, "current": uid}.
void EmbeddedAuth::Import(const Json& document) {
    LegacyImport::Expect(document.is_object(), "it does not hold a JSON object");
    // A document without "accounts" passes as one with no accounts; only a member of another kind
    // is rejected.
    const Json accounts = document.value("accounts", Json::object());
    LegacyImport::Expect(accounts.is_object(), "\"accounts\" is not an object");
    auto text = [](const Json& v) { return v.is_string(); };
    auto flag = [](const Json& v) { return v.is_boolean(); };
    auto count = [](const Json& v) { return v.is_number_integer(); };
    for (const auto& [userId, record] : accounts.items()) {
        // Every member is checked for its kind before it is converted below, so a bad one is
        // reported by its place, such as "u1/email" for user "u1".
        LegacyImport::Expect(record.is_object(), "\"" + userId + "\" is not an account record");
        for (const char* name : {"displayName", "email", "passwordHash", "googleSubject"})
            ExpectMember(record, name, userId, text);
        ExpectMember(record, "anonymous", userId, flag);
        for (const char* name : {"failedSignIns", "lockedUntil"}) ExpectMember(record, name, userId, count);
        Account account;
        account.userId = userId;
        account.displayName = record.value("displayName", "");
        account.email = record.value("email", "");
        account.anonymous = record.value("anonymous", false);
        // These two stay unset when absent, which is not the same as empty: an account without a
        // hash cannot be signed in to by password.
        if (record.contains("passwordHash")) account.passwordHash = record["passwordHash"].get<std::string>();
        if (record.contains("googleSubject"))
            account.googleSubject = record["googleSubject"].get<std::string>();
        account.failedSignIns = record.value("failedSignIns", std::int64_t{0});
        account.lockedUntil = record.value("lockedUntil", std::int64_t{0});
        AccountTable::Add(db_, account);
    }
    if (!document.contains("current")) return;
    LegacyImport::Expect(document["current"].is_string(), "\"current\" is not a user id");
    // A user already remembered in the database takes precedence over the one in the imported
    // document.
    if (!RememberedValues::Get(db_, kCurrentUser))
        RememberedValues::Set(db_, kCurrentUser, document["current"].get<std::string>());
}

EmbeddedAuth::EmbeddedAuth(std::shared_ptr<Dispatcher> dispatcher, const std::filesystem::path& dataDirectory,
                           engine::Log& log, std::shared_ptr<InstallationKey> key)
    : EmbeddedAuth(std::move(dispatcher), dataDirectory, log, std::move(key), Options()) {}

std::optional<User> EmbeddedAuth::CurrentUser() const {
    ReadRemembered();
    std::lock_guard lock(mutex_);
    return current_;
}

// Whole seconds since the clock's epoch, the unit in which lockedUntil is stored and compared.
// Taking the clock from the options lets a caller move time.
std::int64_t EmbeddedAuth::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(options_.clock().time_since_epoch()).count();
}

// Queues the request and returns its task without waiting. A request must end with either an error
// or a user, since the user is dereferenced whenever the error is absent.
template <class T>
Task<T> EmbeddedAuth::Start(Effect effect, std::function<Outcome()> request) {
    // Read before any request can change who is signed in.
    ReadRemembered();
    Promise<T> promise(dispatcher_);
    worker_.Run([this, effect, promise, request = std::move(request)] {
        if (long long latency = latency_.load(); latency > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(latency));
        Outcome outcome;
        // An exception from the request is turned into the task's error here, and current_ stays
        // as it was.
        try {
            outcome = request();
        } catch (const std::exception& e) {
            outcome.error =
                MakeAuthError(AuthError::Failure, std::string("The account store failed: ") + e.what());
        }
        if (outcome.error) {
            promise.SetException(*outcome.error);
            return;
        }
        // Adopting comes before the promise is fulfilled, so whoever continues after the task
        // already finds the new user in CurrentUser().
        Adopt(effect, *outcome.user);
        if constexpr (std::is_void_v<T>) {
            promise.SetResult();
        } else {
            promise.SetResult(*outcome.user);
        }
    });
    return promise.GetTask();
}

void EmbeddedAuth::Adopt(Effect effect, const User& user) {
    std::lock_guard lock(mutex_);
    // A changed user is taken over only while still signed in. If SignOut clears current_ after
    // UpdateProfile has checked it, the finished update does not sign the user in again.
    if (effect == Effect::SignsIn || (current_ && current_->UserId == user.UserId)) current_ = user;
}

Task<User> EmbeddedAuth::SignInAnonymouslyAsync() {
    return Start<User>(Effect::SignsIn, [this] { return SignInAnonymously(); });
}

Task<User> EmbeddedAuth::SignInWithCredentialAsync(const Credential& credential) {
    // Other providers are refused on the calling thread, before anything is queued or the database
    // is opened.
    if (credential.Provider() != "google.com") {
        return Promise<User>::Faulted(dispatcher_, Refusal(AuthError::InvalidCredential));
    }
    return Start<User>(Effect::SignsIn,
                       [this, token = credential.IdToken()] { return SignInWithGoogle(token); });
}

Task<User> EmbeddedAuth::CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                             const std::string& password) {
    return Start<User>(Effect::SignsIn,
                       [this, email, password] { return CreateWithPassword(email, password); });
}

Task<User> EmbeddedAuth::SignInWithEmailAndPasswordAsync(const std::string& email,
                                                         const std::string& password) {
    return Start<User>(Effect::SignsIn,
                       [this, email, password] { return SignInWithPassword(email, password); });
}

// Only the id is taken from `user`, so an outdated name or address in the caller's copy has no
// effect.
Task<void> EmbeddedAuth::UpdateUserProfileAsync(const User& user, const UserProfile& profile) {
    return Start<void>(Effect::ChangesUser,
                       [this, id = user.UserId, profile] { return UpdateProfile(id, profile); });
}

void EmbeddedAuth::SignOut() {
    // Reading first uses up the one-time read; otherwise a later first read could put the
    // remembered user back into current_ after the reset.
    ReadRemembered();
    {
        std::lock_guard lock(mutex_);
        current_.reset();
    }
    // The id is erased in queue order, so a sign-in requested after this call stores its own id
    // after the erasure and keeps it.
    worker_.Run([this] {
        try {
            db_.Write([this] { RememberedValues::Forget(db_, kCurrentUser); });
        } catch (const std::exception& e) {
            log_.Error(std::string("Signing out could not be remembered: ") + e.what());
        }
    });
}

// Adds the account under a fresh id and makes it the remembered user; inside a write transaction.
User EmbeddedAuth::AddAccount(Account account) {
    // Each refused Add draws a new id, so the loop ends only with an account that is really
    // stored.
    do {
        account.userId = RandomId::Alphanumeric(kUserIdLength);
    } while (!AccountTable::Add(db_, account));
    // Being in the same transaction as the new account, the remembered id is not stored without
    // it.
    RememberedValues::Set(db_, kCurrentUser, account.userId);
    return UserOf(account);
}

EmbeddedAuth::Outcome EmbeddedAuth::SignInAnonymously() {
    std::optional<User> current = CurrentUser();
    // An anonymous user already signed in is returned unchanged and nothing is written, so
    // repeated calls do not pile up accounts. Any other signed-in user is replaced by a new
    // anonymous one.
    if (current && current->IsAnonymous) return {current, std::nullopt};
    Account account;
    account.anonymous = true;
    return {db_.Write([&] { return AddAccount(account); }), std::nullopt};
}

EmbeddedAuth::Outcome EmbeddedAuth::SignInWithGoogle(const std::string& idToken) {
    // The token is verified before the database is touched, against the same clock that times the
    // lockouts.
    std::optional<IdToken::Claims> claims = IdToken::Verify(idToken, key_->Get(), Now());
    if (!claims) return {std::nullopt, Refusal(AuthError::InvalidCredential)};
    User user = db_.Write([&] {
        // The account is found by the token's subject, not by its e-mail address. A known account
        // keeps its stored name and address; the claims fill them only when it is created. Lookup
        // and creation share one transaction, so two processes cannot both find the subject
        // missing and add it.
        if (std::optional<Account> known = AccountTable::ByGoogleSubject(db_, claims->subject)) {
            RememberedValues::Set(db_, kCurrentUser, known->userId);
            return UserOf(*known);
        }
        Account account;
        account.displayName = claims->name;
        account.email = claims->email;
        account.googleSubject = claims->subject;
        return AddAccount(account);
    });
    return {user, std::nullopt};
}

EmbeddedAuth::Outcome EmbeddedAuth::CreateWithPassword(const std::string& email,
                                                       const std::string& password) {
    std::string address;
    if (std::optional<Error> refusal = CheckFields(email, password, address)) return {std::nullopt, refusal};
    if (CharacterCount(password) < kMinPasswordCharacters)
        return {std::nullopt, Refusal(AuthError::WeakPassword)};
    // An early look that spares the slow hash when the address is taken. It settles nothing,
    // because the address can be taken while hashing; the look inside the write decides.
    if (db_.Read([&] { return AccountTable::ByEmail(db_, address).has_value(); }))
        return {std::nullopt, Refusal(AuthError::EmailAlreadyInUse)};

    Account account;
    account.email = address;
    account.passwordHash = hasher_.Hash(password);  // slow: outside the transaction
    return db_.Write([&]() -> Outcome {
        if (AccountTable::ByEmail(db_, address))  // taken meanwhile by another process
            return {std::nullopt, Refusal(AuthError::EmailAlreadyInUse)};
        return {AddAccount(account), std::nullopt};
    });
}

EmbeddedAuth::Outcome EmbeddedAuth::SignInWithPassword(const std::string& email,
                                                       const std::string& password) {
    std::string address;
    if (std::optional<Error> refusal = CheckFields(email, password, address)) return {std::nullopt, refusal};
    // One transaction from reading the count to storing it: another process's guess waits for this one.
    return db_.Write([&]() -> Outcome {
        std::optional<Account> account = AccountTable::ByEmail(db_, address);
        // An account without a password hash, such as one made by SignInWithGoogle, is answered as
        // if there were none for the address.
        if (!account || !account->passwordHash) return {std::nullopt, Refusal(AuthError::UserNotFound)};
        // The lock is tested before the password, so even the right one is refused and guesses
        // meanwhile do not count. Once Now() equals lockedUntil the account is open again.
        if (account->lockedUntil > Now()) return {std::nullopt, Refusal(AuthError::TooManyRequests)};
        return CheckPassword(std::move(*account), password);
    });
}

// Inside the sign-in's transaction: checks the password and stores what it means for the count.
EmbeddedAuth::Outcome EmbeddedAuth::CheckPassword(Account account, const std::string& password) {
    // A hash of another kind ends the attempt before verification and without counting it as a
    // wrong password.
    if (!hasher_.Accepts(*account.passwordHash)) {
        log_.Error("The account " + account.userId +
                   " is damaged: its password hash is not of the kind this version stores");
        return {std::nullopt, MakeAuthError(AuthError::Failure, "The account's stored record is damaged.")};
    }
    if (hasher_.Verify(*account.passwordHash, password)) {
        // Only a right password clears the count early, which is why the limit concerns wrong
        // passwords in a row.
        account.failedSignIns = 0;
        account.lockedUntil = 0;
        AccountTable::Update(db_, account);
        RememberedValues::Set(db_, kCurrentUser, account.userId);
        return {UserOf(account), std::nullopt};
    }
    // With the defaults the ninth wrong password stores a count of 9; the tenth stores 0 and a
    // lock until Now() + 900. It is still answered with WrongPassword, and the next attempt gets
    // TooManyRequests. Restarting at 0 gives a full ten tries after the lock.
    if (++account.failedSignIns >= options_.maxFailedSignIns) {
        account.failedSignIns = 0;
        account.lockedUntil = Now() + options_.lockout.count();
    }
    // The refusal is returned, not thrown, so that the transaction ends normally with the new
    // count in it.
    AccountTable::Update(db_, account);
    return {std::nullopt, Refusal(AuthError::WrongPassword)};
}

EmbeddedAuth::Outcome EmbeddedAuth::UpdateProfile(const std::string& userId, const UserProfile& profile) {
    std::optional<User> current = CurrentUser();
    // Asked on the worker when the request's turn comes, since a sign-out or an earlier queued
    // sign-in may have changed the user after the call.
    if (!current || current->UserId != userId) return {std::nullopt, Refusal(AuthError::NoSignedInUser)};
    return db_.Write([&]() -> Outcome {
        std::optional<Account> account = AccountTable::ById(db_, userId);
        if (!account) return {std::nullopt, Refusal(AuthError::UserNotFound)};
        // The account was read again in this transaction and only its display name is replaced, so
        // the lock state and the hash are written back as they stand.
        account->displayName = profile.DisplayName;
        AccountTable::Update(db_, *account);
        return {UserOf(*account), std::nullopt};
    });
}

}  // namespace services
