#include "platform/services/embedded/EmbeddedAuth.h"

#include <thread>

#include "platform/services/AuthError.h"
#include "platform/services/embedded/EmailAddress.h"
#include "platform/services/embedded/IdToken.h"
#include "platform/services/embedded/RandomId.h"

namespace services {

namespace {

// The accounts document: {"accounts": {uid: record}, "current": uid}. A record holds "displayName",
// "email", "anonymous", and as the account has them "passwordHash", "googleSubject", "failedSignIns",
// "lockedUntil" (seconds since 1970). Mind that inserting a member into an ordered_json object may move
// its members, so no reference into the document is held across an insertion into its parents.
constexpr std::size_t kUserIdLength = 28;
constexpr std::size_t kMinPasswordCharacters = 6;

User UserOf(const std::string& userId, const Json& record) {
    return User{userId, record.value("displayName", ""), record.value("email", ""),
                record.value("anonymous", false)};
}

Json& Accounts(Json& document) {
    if (!document.contains("accounts") || !document["accounts"].is_object())
        document["accounts"] = Json::object();
    return document["accounts"];
}

// The id of the first account whose `field` equals `value`; empty when there is none.
std::string FindAccount(Json& document, const char* field, const std::string& value) {
    for (auto& [userId, record] : Accounts(document).items()) {
        if (record.is_object() && record.contains(field) && record[field] == value) return userId;
    }
    return {};
}

// Adds a new account with a fresh id and makes it the remembered user.
User AddAccount(Json& document, Json record) {
    std::string userId;
    do {
        userId = RandomId::Alphanumeric(kUserIdLength);
    } while (Accounts(document).contains(userId));
    Accounts(document)[userId] = std::move(record);
    document["current"] = userId;
    return UserOf(userId, Accounts(document)[userId]);
}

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
    if (email.empty()) return Refusal(AuthError::MissingEmail);
    if (password.empty()) return Refusal(AuthError::MissingPassword);
    std::optional<std::string> normalized = EmailAddress::Normalize(email);
    if (!normalized) return Refusal(AuthError::InvalidEmail);
    address = *normalized;
    return std::nullopt;
}

}  // namespace

EmbeddedAuth::EmbeddedAuth(std::shared_ptr<Dispatcher> dispatcher, const std::filesystem::path& dataDirectory,
                           engine::Log& log, std::shared_ptr<InstallationKey> key, Options options)
    : dispatcher_(std::move(dispatcher)),
      log_(log),
      store_(dataDirectory / "accounts.json", log, "Accounts", true),
      key_(std::move(key)),
      hasher_(options.hashCost),
      options_(std::move(options)) {
    try {
        Json document = store_.Read();
        std::string userId = document.value("current", "");
        Json& accounts = Accounts(document);
        if (!userId.empty() && accounts.contains(userId)) current_ = UserOf(userId, accounts[userId]);
    } catch (const std::exception& e) {
        log_.Error(std::string("The remembered user could not be read: ") + e.what());
    }
}

EmbeddedAuth::EmbeddedAuth(std::shared_ptr<Dispatcher> dispatcher, const std::filesystem::path& dataDirectory,
                           engine::Log& log, std::shared_ptr<InstallationKey> key)
    : EmbeddedAuth(std::move(dispatcher), dataDirectory, log, std::move(key), Options()) {}

std::optional<User> EmbeddedAuth::CurrentUser() const {
    std::lock_guard lock(mutex_);
    return current_;
}

std::int64_t EmbeddedAuth::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(options_.clock().time_since_epoch()).count();
}

template <class T>
Task<T> EmbeddedAuth::Start(Effect effect, std::function<Outcome()> request) {
    Promise<T> promise(dispatcher_);
    worker_.Run([this, effect, promise, request = std::move(request)] {
        if (long long latency = latency_.load(); latency > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(latency));
        Outcome outcome;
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
    if (effect == Effect::SignsIn || (current_ && current_->UserId == user.UserId)) current_ = user;
}

Task<User> EmbeddedAuth::SignInAnonymouslyAsync() {
    return Start<User>(Effect::SignsIn, [this] { return SignInAnonymously(); });
}

Task<User> EmbeddedAuth::SignInWithCredentialAsync(const Credential& credential) {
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

Task<void> EmbeddedAuth::UpdateUserProfileAsync(const User& user, const UserProfile& profile) {
    return Start<void>(Effect::ChangesUser,
                       [this, id = user.UserId, profile] { return UpdateProfile(id, profile); });
}

void EmbeddedAuth::SignOut() {
    {
        std::lock_guard lock(mutex_);
        current_.reset();
    }
    worker_.Run([this] {
        try {
            store_.Update([](Json& document) { document.erase("current"); });
        } catch (const std::exception& e) {
            log_.Error(std::string("Signing out could not be remembered: ") + e.what());
        }
    });
}

EmbeddedAuth::Outcome EmbeddedAuth::SignInAnonymously() {
    std::optional<User> current = CurrentUser();
    if (current && current->IsAnonymous) return {current, std::nullopt};
    User user;
    store_.Update([&](Json& document) {
        user = AddAccount(document, Json{{"displayName", ""}, {"anonymous", true}});
    });
    return {user, std::nullopt};
}

EmbeddedAuth::Outcome EmbeddedAuth::SignInWithGoogle(const std::string& idToken) {
    std::optional<IdToken::Claims> claims = IdToken::Verify(idToken, key_->Get(), Now());
    if (!claims) return {std::nullopt, Refusal(AuthError::InvalidCredential)};
    User user;
    store_.Update([&](Json& document) {
        std::string userId = FindAccount(document, "googleSubject", claims->subject);
        if (userId.empty()) {
            user = AddAccount(document, Json{{"displayName", claims->name},
                                             {"email", claims->email},
                                             {"anonymous", false},
                                             {"googleSubject", claims->subject}});
        } else {
            document["current"] = userId;
            user = UserOf(userId, Accounts(document)[userId]);
        }
    });
    return {user, std::nullopt};
}

EmbeddedAuth::Outcome EmbeddedAuth::CreateWithPassword(const std::string& email,
                                                       const std::string& password) {
    std::string address;
    if (std::optional<Error> refusal = CheckFields(email, password, address)) return {std::nullopt, refusal};
    if (CharacterCount(password) < kMinPasswordCharacters)
        return {std::nullopt, Refusal(AuthError::WeakPassword)};
    Json existing = store_.Read();
    if (!FindAccount(existing, "email", address).empty())
        return {std::nullopt, Refusal(AuthError::EmailAlreadyInUse)};

    std::string hash = hasher_.Hash(password);
    Outcome outcome;
    store_.Update([&](Json& document) {
        if (!FindAccount(document, "email", address).empty()) {  // taken meanwhile by another process
            outcome.error = Refusal(AuthError::EmailAlreadyInUse);
            return;
        }
        outcome.user = AddAccount(
            document,
            Json{{"displayName", ""}, {"email", address}, {"anonymous", false}, {"passwordHash", hash}});
    });
    return outcome;
}

EmbeddedAuth::Outcome EmbeddedAuth::SignInWithPassword(const std::string& email,
                                                       const std::string& password) {
    std::string address;
    if (std::optional<Error> refusal = CheckFields(email, password, address)) return {std::nullopt, refusal};
    Json existing = store_.Read();
    std::string userId = FindAccount(existing, "email", address);
    if (userId.empty() || !Accounts(existing)[userId].contains("passwordHash")) {
        return {std::nullopt, Refusal(AuthError::UserNotFound)};
    }
    const Json& record = Accounts(existing)[userId];
    if (record.value("lockedUntil", std::int64_t{0}) > Now())
        return {std::nullopt, Refusal(AuthError::TooManyRequests)};

    bool matches = hasher_.Verify(record["passwordHash"].get<std::string>(), password);
    Outcome outcome;
    store_.Update([&](Json& document) {
        Json& account = Accounts(document)[userId];
        if (matches) {
            account.erase("failedSignIns");
            account.erase("lockedUntil");
            outcome.user = UserOf(userId, account);
            document["current"] = userId;  // last: an insertion into the document moves `account`
            return;
        }
        int failures = account.value("failedSignIns", 0) + 1;
        if (failures >= options_.maxFailedSignIns) {
            account.erase("failedSignIns");
            account["lockedUntil"] = Now() + options_.lockout.count();
        } else {
            account["failedSignIns"] = failures;
        }
        outcome.error = Refusal(AuthError::WrongPassword);
    });
    return outcome;
}

EmbeddedAuth::Outcome EmbeddedAuth::UpdateProfile(const std::string& userId, const UserProfile& profile) {
    std::optional<User> current = CurrentUser();
    if (!current || current->UserId != userId) return {std::nullopt, Refusal(AuthError::NoSignedInUser)};
    Outcome outcome;
    store_.Update([&](Json& document) {
        Json& accounts = Accounts(document);
        if (!accounts.contains(userId)) {
            outcome.error = Refusal(AuthError::UserNotFound);
            return;
        }
        accounts[userId]["displayName"] = profile.DisplayName;
        outcome.user = UserOf(userId, accounts[userId]);
    });
    return outcome;
}

}  // namespace services
