#pragma once
// Authentication over the hosted service's REST interface (the Identity Toolkit accounts endpoints and
// the secure-token refresh). The signed-in user's refresh token is kept in "hosted_session.json" in
// the data directory (mode 0600, written atomically, never logged), so the user stays signed in across
// runs; the short-lived ID token is kept in memory only and refreshed a minute before it expires, or
// at once when a server refuses it. Requests run on the transport, in issue order.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Auth.h"
#include "platform/services/Promise.h"
#include "platform/services/embedded/JsonFileStore.h"
#include "platform/services/rest/HostedConfig.h"
#include "platform/services/rest/RestCall.h"
#include "platform/services/rest/RestTransport.h"

namespace services {

class RestAuth final : public Auth {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // A fresh ID token for a request, or why there is none.
    struct Token {
        std::string idToken;
        std::optional<Error> error;
    };

    RestAuth(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport, const HostedConfig& config,
             const std::filesystem::path& dataDirectory, engine::Log& log, Clock clock);
    RestAuth(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport, const HostedConfig& config,
             const std::filesystem::path& dataDirectory, engine::Log& log);

    std::optional<User> CurrentUser() const override;
    Task<User> SignInAnonymouslyAsync() override;
    Task<User> SignInWithCredentialAsync(const Credential& credential) override;
    Task<User> CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                   const std::string& password) override;
    Task<User> SignInWithEmailAndPasswordAsync(const std::string& email,
                                               const std::string& password) override;
    Task<void> UpdateUserProfileAsync(const User& user, const UserProfile& profile) override;
    void SignOut() override;

    // The signed-in user as the service has it now (accounts:lookup).
    Task<User> LookUpCurrentUserAsync();
    // Deletes the signed-in user's account and signs out.
    Task<void> DeleteCurrentUserAsync();

    // The ID token of the signed-in user, refreshed first when it is about to expire or `refresh` asks
    // for it (a server refused it). Only awaited inside a call the transport runs.
    RestCall<Token> FreshToken(bool refresh);

  private:
    struct Session {
        User user;
        std::string refreshToken;
        std::string idToken;  // empty until the first sign-in or refresh of this run
        std::chrono::system_clock::time_point expiresAt{};
    };
    // What a request ends with: the user it signed in or changed, or the error.
    struct Outcome {
        std::optional<User> user;
        std::optional<Error> error;
    };

    using Request = std::function<RestCall<Outcome>()>;
    using TokenSend = std::function<RestCall<HttpReply>(const std::string& idToken)>;

    // The coroutines below take their arguments by value: a call may outlive its caller's arguments.
    template <class T>
    Task<T> Start(Request request);
    template <class T>
    static RestCall<void> Settle(Promise<T> promise, Request request);

    Task<User> WithPassword(const std::string& operation, const std::string& email,
                            const std::string& password);
    RestCall<HttpReply> PostAccounts(std::string operation, Json body);
    RestCall<Outcome> SignInWith(std::string operation, Json body, bool anonymous);
    RestCall<Outcome> AdoptAnswer(HttpReply reply, bool anonymous);
    RestCall<Outcome> SignInAnonymously();
    RestCall<Outcome> UpdateProfile(std::string userId, UserProfile profile);
    RestCall<Outcome> LookUp();
    RestCall<Outcome> Delete();
    // Posts an accounts operation with the ID token added to `body`: the parsed answer, or the error in
    // `failed` (which the caller keeps while it awaits).
    RestCall<Json> PostWithToken(std::string operation, Json body, Outcome& failed);
    // Runs a request that needs the ID token, once more with a refreshed token when it is refused.
    RestCall<HttpReply> WithToken(TokenSend send, Outcome& failed);
    RestCall<std::optional<Error>> Refresh();
    void Keep(std::optional<Session> session);

    std::shared_ptr<Dispatcher> dispatcher_;
    RestTransport& transport_;
    HostedConfig config_;
    engine::Log& log_;
    JsonFileStore store_;
    Clock clock_;
    mutable std::mutex mutex_;
    std::optional<Session> session_;
};

}  // namespace services
