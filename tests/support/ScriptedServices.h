#pragma once
// Services whose dependency check, authentication and database answer only when a test says so, and
// record what was asked of them: for the timings the embedded services cannot be made to show (a check
// still running, a request cancelled, a read that returns late, every error code). Requests count as
// pending with the dispatcher until answered; what is left unanswered ends as cancelled with the services.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/AuthError.h"
#include "platform/services/ChildOrder.h"
#include "platform/services/Promise.h"
#include "platform/services/Services.h"

namespace test_support {

// Ends the oldest request of a queue.
template <class T, class End>
void EndOldest(std::deque<T>& queue, End end) {
    if (queue.empty()) throw std::logic_error("no request is waiting for an answer");
    T request = std::move(queue.front());
    queue.pop_front();
    end(request);
}

class ScriptedCheck final : public services::DependencyCheck {
  public:
    explicit ScriptedCheck(std::shared_ptr<services::Dispatcher> dispatcher)
        : dispatcher_(std::move(dispatcher)) {}
    services::Task<services::DependencyStatus> CheckAndFixDependenciesAsync() override {
        pending.emplace_back(dispatcher_);
        return pending.back().GetTask();
    }
    void Report(services::DependencyStatus status) {
        EndOldest(pending, [&](auto& p) { p.SetResult(status); });
    }

    std::deque<services::Promise<services::DependencyStatus>> pending;

  private:
    std::shared_ptr<services::Dispatcher> dispatcher_;
};

class ScriptedAuth final : public services::Auth {
  public:
    explicit ScriptedAuth(std::shared_ptr<services::Dispatcher> dispatcher)
        : dispatcher_(std::move(dispatcher)) {}

    std::optional<services::User> CurrentUser() const override { return current; }
    services::Task<services::User> SignInAnonymouslyAsync() override { return Ask("anonymous"); }
    services::Task<services::User> SignInWithCredentialAsync(const services::Credential&) override {
        return Ask("credential");
    }
    services::Task<services::User> CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                                       const std::string&) override {
        return Ask("create " + email);
    }
    services::Task<services::User> SignInWithEmailAndPasswordAsync(const std::string& email,
                                                                   const std::string&) override {
        return Ask("signIn " + email);
    }
    services::Task<void> UpdateUserProfileAsync(const services::User& user,
                                                const services::UserProfile& profile) override {
        calls.push_back("profile " + user.UserId + " " + profile.DisplayName);
        profiles.emplace_back(dispatcher_);
        return profiles.back().GetTask();
    }
    void SignOut() override {
        calls.push_back("signOut");
        current.reset();
    }

    // The oldest sign-in or creation succeeds with this user, fails with a service code, or is cancelled.
    void Answer(const services::User& user) {
        current = user;
        EndOldest(users, [&](auto& p) { p.SetResult(user); });
    }
    void Refuse(int code) {
        EndOldest(users, [&](auto& p) { p.SetException(services::Error::Service(code, "refused")); });
    }
    void Cancel() {
        EndOldest(users, [](auto& p) { p.SetCanceled(); });
    }
    // The oldest profile update succeeds, fails with a service code, or is cancelled.
    void AnswerProfile() {
        EndOldest(profiles, [](auto& p) { p.SetResult(); });
    }
    void RefuseProfile(int code) {
        EndOldest(profiles, [&](auto& p) { p.SetException(services::Error::Service(code, "refused")); });
    }
    void CancelProfile() {
        EndOldest(profiles, [](auto& p) { p.SetCanceled(); });
    }

    std::vector<std::string> calls;  // "signIn EMAIL", "create EMAIL", "profile UID NAME", "signOut"
    std::deque<services::Promise<services::User>> users;
    std::deque<services::Promise<void>> profiles;
    std::optional<services::User> current;

  private:
    services::Task<services::User> Ask(std::string call) {
        calls.push_back(std::move(call));
        users.emplace_back(dispatcher_);
        return users.back().GetTask();
    }
    std::shared_ptr<services::Dispatcher> dispatcher_;
};

class ScriptedDatabase final : public services::Database {
  public:
    struct PendingRead {
        services::DatabasePath path;
        std::optional<services::ChildOrder> order;
        std::optional<std::size_t> limit;
        services::Promise<services::DataSnapshot> promise;
    };

    using services::Database::Database;

    // The oldest read finds this value at its path (ordered as its query asks), or fails.
    void AnswerRead(const services::Json& value) {
        EndOldest(reads, [&](PendingRead& r) {
            r.promise.SetResult(
                services::DataSnapshot(r.path.Key(), r.order ? r.order->Apply(value, r.limit) : value));
        });
    }
    void FailRead(int code) {
        EndOldest(reads, [&](PendingRead& r) {
            r.promise.SetException(services::Error::Service(code, "read refused"));
        });
    }

    std::deque<PendingRead> reads;
    std::vector<std::pair<std::string, services::Json>> writes;  // every write succeeds at once

  protected:
    services::Task<services::DataSnapshot> Read(const services::DatabasePath& path,
                                                const std::optional<services::ChildOrder>& order,
                                                std::optional<std::size_t> limit) override {
        reads.push_back({path, order, limit, services::Promise<services::DataSnapshot>(TaskDispatcher())});
        return reads.back().promise.GetTask();
    }
    services::Task<void> Write(const services::DatabasePath& path, services::Json value) override {
        writes.emplace_back(path.ToString(), std::move(value));
        services::Promise<void> done(TaskDispatcher());
        done.SetResult();
        return done.GetTask();
    }
};

class ScriptedServices final : public services::Services {
  public:
    ScriptedServices() : check(TaskDispatcher()), auth(TaskDispatcher()), database(TaskDispatcher()) {}

    services::DependencyCheck& Dependencies() override { return check; }
    services::Auth& DefaultAuth() override { return auth; }
    services::Database& DefaultDatabase() override { return database; }
    services::GoogleSignIn& DefaultGoogleSignIn() override {
        throw std::logic_error("no Google sign-in here");
    }
    services::Http& DefaultHttp() override { throw std::logic_error("no downloads here"); }

    ScriptedCheck check;
    ScriptedAuth auth;
    ScriptedDatabase database;
};

}  // namespace test_support
