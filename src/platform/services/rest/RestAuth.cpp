/*
 * Signs players in over HTTP and keeps the resulting session in memory and on disk. The methods
 * that return a task wrap a coroutine in a request; Start hands it to the transport and Settle
 * turns its outcome into the task's result. Sign-ins pass through SignInWith and AdoptAnswer,
 * while operations on a signed-in account pass through PostWithToken, WithToken and FreshToken,
 * which calls Refresh when needed. The session is guarded by the mutex, which is released before
 * each wait and before Keep, as Keep takes it itself.
 */
#include "platform/services/rest/RestAuth.h"

#include "platform/services/AuthError.h"
#include "platform/services/rest/IdentityError.h"
#include "platform/services/rest/JsonMember.h"

namespace services {

namespace {

// A token this close to its end is refreshed before it is used, so that it cannot expire on the way.
constexpr std::chrono::seconds kRefreshMargin(60);

// Tells the refusals that a new ID token may cure, on which WithToken refreshes and repeats. When
// Refresh itself meets these codes, the refresh token is no longer accepted, so EndsSession counts
// them too.
bool IsRefused(const Error& error) {
    auto code = static_cast<AuthError>(error.code);
    return code == AuthError::InvalidUserToken || code == AuthError::UserTokenExpired;
}

// True when the account or its sign-in is gone for good: the user must sign in again.
bool EndsSession(const Error& error) {
    auto code = static_cast<AuthError>(error.code);
    return IsRefused(error) || code == AuthError::UserNotFound || code == AuthError::UserDisabled;
}

Error NobodySignedIn() { return MakeAuthError(AuthError::NoSignedInUser, "Nobody is signed in."); }

// Seconds as the service writes them, a decimal text (or a number); nothing when it is neither.
std::optional<long long> Seconds(const Json& body, const char* key) {
    auto member = body.find(key);
    if (member == body.end()) return std::nullopt;
    if (member->is_number_integer()) return member->get<long long>();
    if (!member->is_string()) return std::nullopt;
    const std::string& text = member->get_ref<const std::string&>();
    // Nine digits at most, so the largest value is 999999999 and stoll cannot throw. "3600" gives
    // 3600; "", "-5" and "3600s" give nothing.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// Parses without exceptions: broken text, or JSON that is no object, becomes a null value, in
// which callers simply find the members missing.
Json ParseObject(const std::string& body) {
    Json document = Json::parse(body, nullptr, false);
    return document.is_object() ? document : Json();
}

}  // namespace

RestAuth::RestAuth(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                   const HostedConfig& config, const std::filesystem::path& dataDirectory, engine::Log& log,
                   Clock clock)
    : dispatcher_(std::move(dispatcher)),
      transport_(transport),
      config_(config),
      log_(log),
      store_(dataDirectory / "hosted_session.json", log, "Session", true),
      clock_(std::move(clock)) {
    // A session is restored only with both a user id and a refresh token. It has no ID token yet,
    // so the first FreshToken goes to the server. A failure is logged and leaves nobody signed in.
    try {
        Json document = store_.Read();
        std::string userId = JsonMember::Text(document, "uid");
        std::string refreshToken = JsonMember::Text(document, "refreshToken");
        if (!userId.empty() && !refreshToken.empty()) {
            Session session;
            session.user = User{userId, JsonMember::Text(document, "displayName"),
                                JsonMember::Text(document, "email"), document.value("anonymous", false)};
            session.refreshToken = refreshToken;
            session_ = std::move(session);
        }
    } catch (const std::exception& e) {
        log_.Error(std::string("The remembered sign-in could not be read: ") + e.what());
    }
}

RestAuth::RestAuth(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                   const HostedConfig& config, const std::filesystem::path& dataDirectory, engine::Log& log)
    : RestAuth(std::move(dispatcher), transport, config, dataDirectory, log,
               [] { return std::chrono::system_clock::now(); }) {}

std::optional<User> RestAuth::CurrentUser() const {
    std::lock_guard lock(mutex_);
    if (!session_) return std::nullopt;
    return session_->user;
}

template <class T>
Task<T> RestAuth::Start(Request request) {
    Promise<T> promise(dispatcher_);
    transport_.Run(Settle(promise, std::move(request)));
    return promise.GetTask();
}

// The request is held by value, so what its lambda captured lives in this frame until the end. An
// exception becomes a Failure error, or the task would never complete. Without an error the
// outcome must carry a user, unless T is void.
template <class T>
RestCall<void> RestAuth::Settle(Promise<T> promise, Request request) {
    Outcome outcome;
    try {
        outcome = co_await request();
    } catch (const std::exception& e) {
        outcome.error = MakeAuthError(AuthError::Failure, std::string("The sign-in failed: ") + e.what());
    }
    if (outcome.error) {
        promise.SetException(*outcome.error);
    } else if constexpr (std::is_void_v<T>) {
        promise.SetResult();
    } else {
        promise.SetResult(*outcome.user);
    }
}

Task<User> RestAuth::SignInAnonymouslyAsync() {
    return Start<User>([this] { return SignInAnonymously(); });
}

Task<User> RestAuth::SignInWithCredentialAsync(const Credential& credential) {
    // Another provider or a missing ID token faults the task without using the transport. The
    // token is escaped below because a raw & would end its form field early.
    if (credential.Provider() != "google.com" || credential.IdToken().empty()) {
        return Promise<User>::Faulted(
            dispatcher_, MakeAuthError(AuthError::InvalidCredential, "The credential is malformed."));
    }
    // The service reads the provider's token from a form-encoded post body.
    Json body = {
        {"postBody", "id_token=" + RestTransport::Escape(credential.IdToken()) + "&providerId=google.com"},
        {"requestUri", "http://localhost"},
        {"returnIdpCredential", true},
        {"returnSecureToken", true}};
    return Start<User>([this, body] { return SignInWith("signInWithIdp", body, false); });
}

Task<User> RestAuth::CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                         const std::string& password) {
    return WithPassword("signUp", email, password);
}

Task<User> RestAuth::SignInWithEmailAndPasswordAsync(const std::string& email, const std::string& password) {
    return WithPassword("signInWithPassword", email, password);
}

Task<User> RestAuth::WithPassword(const std::string& operation, const std::string& email,
                                  const std::string& password) {
    // Refused here as the service would refuse them, without a round trip.
    if (email.empty())
        return Promise<User>::Faulted(
            dispatcher_, MakeAuthError(AuthError::MissingEmail, "An e-mail address must be given."));
    if (password.empty())
        return Promise<User>::Faulted(dispatcher_,
                                      MakeAuthError(AuthError::MissingPassword, "A password must be given."));
    Json body = {{"email", email}, {"password", password}, {"returnSecureToken", true}};
    return Start<User>([this, operation, body] { return SignInWith(operation, body, false); });
}

Task<void> RestAuth::UpdateUserProfileAsync(const User& user, const UserProfile& profile) {
    return Start<void>([this, id = user.UserId, profile] { return UpdateProfile(id, profile); });
}

Task<User> RestAuth::LookUpCurrentUserAsync() {
    return Start<User>([this] { return LookUp(); });
}

Task<void> RestAuth::DeleteCurrentUserAsync() {
    return Start<void>([this] { return Delete(); });
}

void RestAuth::SignOut() {
    {
        // The session goes at once, so CurrentUser reports nobody as soon as this returns;
        // clearing the file is queued behind earlier requests. A refresh still waiting for its
        // answer finds the session gone and ends with NoSignedInUser.
        std::lock_guard lock(mutex_);
        session_.reset();
    }
    transport_.Run([this] { Keep(std::nullopt); });
}

RestCall<HttpReply> RestAuth::PostAccounts(std::string operation, Json body) {
    HttpRequest request;
    request.method = "POST";
    request.url = config_.identityToolkitURL + "/accounts:" + operation +
                  "?key=" + RestTransport::Escape(config_.apiKey);
    request.headers = {"Content-Type: application/json"};
    request.body = body.dump();
    co_return co_await transport_.Send(std::move(request));
}

RestCall<RestAuth::Outcome> RestAuth::SignInWith(std::string operation, Json body, bool anonymous) {
    co_return co_await AdoptAnswer(co_await PostAccounts(std::move(operation), std::move(body)), anonymous);
}

// Nothing is stored until the checks have passed, so a refused or malformed answer leaves the
// earlier session in place. The id, both tokens and the lifetime are required; a missing name or
// e-mail is no error.
RestCall<RestAuth::Outcome> RestAuth::AdoptAnswer(HttpReply reply, bool anonymous) {
    if (!reply.Succeeded()) co_return Outcome{std::nullopt, IdentityError::Of(reply)};
    Json answer = ParseObject(reply.body);
    Session session;
    session.user = User{JsonMember::Text(answer, "localId"), JsonMember::Text(answer, "displayName"),
                        JsonMember::Text(answer, "email"), anonymous};
    session.idToken = JsonMember::Text(answer, "idToken");
    session.refreshToken = JsonMember::Text(answer, "refreshToken");
    std::optional<long long> lifetime = Seconds(answer, "expiresIn");
    if (session.user.UserId.empty() || session.idToken.empty() || session.refreshToken.empty() || !lifetime)
        co_return Outcome{std::nullopt,
                          IdentityError::Malformed("no user, tokens or lifetime in the sign-in's answer")};
    // With "3600" received at 12:00:00 the token ends at 13:00:00; FreshToken hands it out before
    // 12:59:00 and refreshes it from then on.
    session.expiresAt = clock_() + std::chrono::seconds(*lifetime);
    if (!anonymous) {
        // Not every sign-in answer carries the profile: ask for it, as the service's own SDKs do.
        Json asked = {{"idToken", session.idToken}};
        // Calls PostAccounts directly with the new token, because PostWithToken would use the
        // session kept so far, which is the earlier one or none. An unsuccessful reply does not
        // fail the sign-in: the first answer's name and e-mail stay.
        HttpReply profile = co_await PostAccounts("lookup", std::move(asked));
        Json found = ParseObject(profile.body);
        if (profile.Succeeded() && found.contains("users") && found["users"].is_array() &&
            !found["users"].empty()) {
            session.user.DisplayName = JsonMember::Text(found["users"][0], "displayName");
            session.user.Email = JsonMember::Text(found["users"][0], "email");
        }
    }
    User user = session.user;
    Keep(std::move(session));
    co_return Outcome{user, std::nullopt};
}

RestCall<RestAuth::Outcome> RestAuth::SignInAnonymously() {
    // An anonymous user already signed in is returned without a request, as another signUp would
    // create a second account. Any other user is replaced once the sign-in succeeds.
    std::optional<User> current = CurrentUser();
    if (current && current->IsAnonymous) co_return Outcome{current, std::nullopt};
    Json body = {{"returnSecureToken", true}};
    co_return co_await SignInWith("signUp", std::move(body), true);
}

RestCall<RestAuth::Outcome> RestAuth::UpdateProfile(std::string userId, UserProfile profile) {
    // The update carries the token of whoever is signed in, so without this check another account
    // could be renamed.
    std::optional<User> current = CurrentUser();
    if (!current || current->UserId != userId)
        co_return Outcome{std::nullopt,
                          MakeAuthError(AuthError::NoSignedInUser, "This user is not the one signed in.")};
    Outcome outcome;
    Json body = {{"displayName", profile.DisplayName}, {"returnSecureToken", false}};
    co_await PostWithToken("update", std::move(body), outcome);
    if (outcome.error) co_return outcome;
    std::optional<Session> session;
    {
        // Checked again because the user may have signed out or changed during the wait. The
        // session is changed and copied under one lock; Keep gets the copy after the release,
        // since one thread cannot take a std::mutex twice.
        std::lock_guard lock(mutex_);
        if (!session_ || session_->user.UserId != userId)
            co_return Outcome{std::nullopt,
                              MakeAuthError(AuthError::NoSignedInUser, "The user signed out meanwhile.")};
        session_->user.DisplayName = profile.DisplayName;
        session = session_;
    }
    Keep(session);  // the name is remembered for the next run too
    co_return Outcome{session->user, std::nullopt};
}

RestCall<RestAuth::Outcome> RestAuth::LookUp() {
    Outcome outcome;
    Json answer = co_await PostWithToken("lookup", Json::object(), outcome);
    if (outcome.error) co_return outcome;
    if (!answer.contains("users") || !answer["users"].is_array() || answer["users"].empty() ||
        !answer["users"][0].is_object())
        co_return Outcome{std::nullopt, IdentityError::Malformed("no user in the lookup's answer")};
    const Json& found = answer["users"][0];
    // The local session tells whether the user is anonymous; the answer is not asked. The session
    // itself stays unchanged.
    std::optional<User> current = CurrentUser();
    co_return Outcome{User{JsonMember::Text(found, "localId"), JsonMember::Text(found, "displayName"),
                           JsonMember::Text(found, "email"), current && current->IsAnonymous},
                      std::nullopt};
}

RestCall<RestAuth::Outcome> RestAuth::Delete() {
    Outcome outcome;
    co_await PostWithToken("delete", Json::object(), outcome);
    if (outcome.error) co_return outcome;
    {
        // Reached only after the service accepted the deletion; an error returns before the
        // session is dropped. If the user signed out meanwhile, an empty user fills the outcome
        // below.
        std::lock_guard lock(mutex_);
        outcome.user = session_ ? std::optional<User>(session_->user) : std::nullopt;
        session_.reset();
    }
    Keep(std::nullopt);
    if (!outcome.user) outcome.user = User{};
    co_return outcome;
}

RestCall<Json> RestAuth::PostWithToken(std::string operation, Json body, Outcome& failed) {
    // The lambda refers to variables of this frame, which stays alive while WithToken is awaited.
    // On a repeat the new token overwrites the old one in the same body.
    HttpReply reply = co_await WithToken(
        [&](const std::string& idToken) {
            body["idToken"] = idToken;
            return PostAccounts(operation, body);
        },
        failed);
    if (failed.error) co_return Json();
    if (!reply.Succeeded()) {
        failed.error = IdentityError::Of(reply);
        co_return Json();
    }
    co_return ParseObject(reply.body);
}

RestCall<HttpReply> RestAuth::WithToken(TokenSend send, Outcome& failed) {
    Token token = co_await FreshToken(false);
    if (token.error) {
        failed.error = token.error;
        co_return HttpReply{};
    }
    HttpReply reply = co_await send(token.idToken);
    // No answer means no repeat, since a new token would not help. Any 401 leads to a refresh, as
    // does another status whose error is a refused token, such as a 400 read as UserTokenExpired.
    // The second reply is returned whatever it says, so there is no loop.
    if (reply.Succeeded() || !reply.Answered()) co_return reply;
    if (reply.status != 401 && !IsRefused(IdentityError::Of(reply))) co_return reply;
    token = co_await FreshToken(true);
    if (token.error) {
        failed.error = token.error;
        co_return HttpReply{};
    }
    co_return co_await send(token.idToken);
}

RestCall<RestAuth::Token> RestAuth::FreshToken(bool refresh) {
    {
        std::lock_guard lock(mutex_);
        if (!session_) co_return Token{{}, NobodySignedIn()};
        // A session restored from the file has an empty ID token and so needs a refresh first.
        // With `refresh` set, even a token with time left is replaced, because a server refused
        // it.
        bool usable = !session_->idToken.empty() && clock_() + kRefreshMargin < session_->expiresAt;
        if (usable && !refresh) co_return Token{session_->idToken, std::nullopt};
    }
    if (std::optional<Error> error = co_await Refresh()) co_return Token{{}, error};
    // Refresh returns only an error or nothing, so the token is read from the session, which a
    // sign-out may have removed since.
    std::lock_guard lock(mutex_);
    if (!session_) co_return Token{{}, NobodySignedIn()};
    co_return Token{session_->idToken, std::nullopt};
}

RestCall<std::optional<Error>> RestAuth::Refresh() {
    std::string refreshToken;
    std::string userId;
    {
        // Copied because the lock is not held during the request; the id later shows whether the
        // session still belongs to the same user.
        std::lock_guard lock(mutex_);
        if (!session_) co_return NobodySignedIn();
        refreshToken = session_->refreshToken;
        userId = session_->user.UserId;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = config_.secureTokenURL + "/token?key=" + RestTransport::Escape(config_.apiKey);
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    request.body = "grant_type=refresh_token&refresh_token=" + RestTransport::Escape(refreshToken);
    HttpReply reply = co_await transport_.Send(std::move(request));
    if (!reply.Succeeded()) {
        Error error = IdentityError::Of(reply);
        // Any other error leaves the session and its refresh token as they are, so a later call
        // can try again.
        if (EndsSession(error)) {
            log_.Warning("The sign-in has ended (" + error.message + "); the player must sign in again");
            {
                std::lock_guard lock(mutex_);
                if (session_ && session_->user.UserId == userId) session_.reset();
            }
            Keep(std::nullopt);
        }
        co_return error;
    }
    Json answer = ParseObject(reply.body);
    std::string idToken = JsonMember::Text(answer, "id_token");
    std::string nextRefresh = JsonMember::Text(answer, "refresh_token");
    std::optional<long long> lifetime = Seconds(answer, "expires_in");
    // The answer must name the same user, or another account's tokens would enter this session.
    if (idToken.empty() || nextRefresh.empty() || !lifetime || JsonMember::Text(answer, "user_id") != userId)
        co_return IdentityError::Malformed("no tokens, lifetime or the same user in the refresh's answer");
    std::optional<Session> session;
    {
        std::lock_guard lock(mutex_);
        if (!session_ || session_->user.UserId != userId)
            co_return MakeAuthError(AuthError::NoSignedInUser, "The user signed out meanwhile.");
        session_->idToken = idToken;
        session_->expiresAt = clock_() + std::chrono::seconds(*lifetime);
        // The file holds neither the ID token nor its end, so an unchanged refresh token needs no
        // write. A new one is kept, or the next run would start with the old one.
        if (session_->refreshToken == nextRefresh) co_return std::nullopt;
        session_->refreshToken = nextRefresh;
        session = session_;
    }
    Keep(std::move(session));
    co_return std::nullopt;
}

void RestAuth::Keep(std::optional<Session> session) {
    // Without a session only the file is cleared, as callers drop the one in memory themselves.
    // The mutex must not be held by the caller.
    if (session) {
        std::lock_guard lock(mutex_);
        session_ = *session;
    }
    try {
        store_.Update([&](Json& document) {
            // Built anew, so nothing of an earlier user remains. A sign-out leaves an empty
            // object, which the constructor reads as nobody signed in.
            document = Json::object();
            if (!session) return;
            document["uid"] = session->user.UserId;
            document["displayName"] = session->user.DisplayName;
            document["email"] = session->user.Email;
            document["anonymous"] = session->user.IsAnonymous;
            document["refreshToken"] = session->refreshToken;
        });
    } catch (const std::exception& e) {
        log_.Error(std::string("The sign-in could not be remembered: ") + e.what());
    }
}

}  // namespace services
