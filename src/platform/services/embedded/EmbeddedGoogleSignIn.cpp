/*
 * Turns a sign-in request into a job that runs on the worker thread and settles one promise. Each
 * request copies what it needs into the job at the moment of the call, then the job finds an
 * answer (scripted, chosen or remembered) and passes it to Resolve, which signs an account in,
 * cancels or fails. The mutex guards only the scripted answer and the chooser, which other threads
 * may set. The profile store is reached from worker jobs, as its file access blocks.
 */
#include "platform/services/embedded/EmbeddedGoogleSignIn.h"

#include <chrono>

#include "platform/services/Promise.h"
#include "platform/services/embedded/IdToken.h"

namespace services {

namespace {

constexpr std::int64_t kTokenLifetimeSeconds = 3600;

// Everything a sign-in needs after it has started, held by value so that it outlives the provider.
struct SignInJob {
    std::shared_ptr<GoogleProfileStore> profiles;
    std::shared_ptr<InstallationKey> key;
    GoogleSignInConfiguration configuration;
    Promise<GoogleSignInUser> promise;

    // Runs a step of the sign-in; a failure of the local accounts ends the sign-in as InternalError.
    void Guarded(const std::function<void()>& step) const {
        // Calls nest: Resolve guards itself even when it runs inside another Guarded step. The
        // inner call then catches what Resolve throws, and the outer one is left with failures
        // from reading the profiles.
        try {
            step();
        } catch (const std::exception& e) {
            promise.SetException(SignInError(SignInStatus::InternalError,
                                             std::string("The local accounts failed: ") + e.what()));
        }
    }

    void Resolve(const SignInAnswer& answer) const {
        Guarded([&] {
            switch (answer.kind) {
                case SignInAnswer::Kind::Account:
                    SignInAccount(answer.account);
                    return;
                case SignInAnswer::Kind::Cancel:
                    promise.SetCanceled();
                    return;
                case SignInAnswer::Kind::Failure:
                    promise.SetException(SignInError(answer.status, answer.message));
                    return;
            }
        });
    }

    void SignInAccount(const GoogleProfile& profile) const {
        if (profile.id.empty()) {
            promise.SetException(SignInError(SignInStatus::InvalidAccount, "The chosen account has no id"));
            return;
        }
        // Remembering comes before SetResult, so that a failing store still finds the promise
        // unanswered and Guarded can end it with InternalError. It also means that a silent
        // sign-in started after the result arrives can find this profile.
        profiles->Remember(profile);
        GoogleSignInUser user{profile.name, profile.email, "", profile.id, profile.pictureUrl};
        // A token is made only on request. The web client id becomes its audience, and it expires
        // an hour after issue: with now at 1000, the expiry is 4600.
        if (configuration.RequestIdToken) {
            std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
            user.IdToken = IdToken::Sign({profile.id, configuration.WebClientId, profile.email, profile.name,
                                          profile.pictureUrl, now, now + kTokenLifetimeSeconds},
                                         key->Get());
        }
        promise.SetResult(std::move(user));
    }
};

}  // namespace

EmbeddedGoogleSignIn::EmbeddedGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher,
                                           const std::filesystem::path& dataDirectory, engine::Log& log,
                                           std::shared_ptr<InstallationKey> key)
    : dispatcher_(std::move(dispatcher)),
      log_(log),
      profiles_(std::make_shared<GoogleProfileStore>(dataDirectory, log)),
      key_(std::move(key)) {}

// Holds a single answer: a second call before the next sign-in replaces the first.
void EmbeddedGoogleSignIn::AnswerNextSignIn(SignInAnswer answer) {
    std::lock_guard lock(mutex_);
    scripted_ = std::move(answer);
}

void EmbeddedGoogleSignIn::SetChooser(Chooser chooser) {
    std::lock_guard lock(mutex_);
    chooser_ = std::move(chooser);
}

std::optional<SignInAnswer> EmbeddedGoogleSignIn::TakeScriptedAnswer() {
    std::lock_guard lock(mutex_);
    std::optional<SignInAnswer> answer = std::move(scripted_);
    // Moving from an optional leaves it engaged, so without this reset the next sign-in would find
    // a moved-from answer instead of none.
    scripted_.reset();
    return answer;
}

Task<GoogleSignInUser> EmbeddedGoogleSignIn::SignIn() {
    SignInJob job{profiles_, key_, Configuration(), Promise<GoogleSignInUser>(dispatcher_)};
    // Taken when SignIn is called, not when the job runs, so of two sign-ins in a row the first
    // gets the answer. TakeScriptedAnswer locks mutex_ itself and must stay outside the lock
    // below, as a std::mutex cannot be locked twice by one thread.
    std::optional<SignInAnswer> scripted = TakeScriptedAnswer();
    Chooser chooser;
    {
        std::lock_guard lock(mutex_);
        chooser = chooser_;
    }
    std::weak_ptr<Dispatcher> owner = dispatcher_;
    dispatcher_->Dispatch(RunOn::Worker, [job, scripted, chooser, owner] {
        if (scripted) return job.Resolve(*scripted);
        job.Guarded([&] {
            // Profiles() makes a first profile when the store has none, so front() below always
            // has an element. This call must therefore come before the default pick.
            std::vector<GoogleProfile> profiles = job.profiles->Profiles();
            if (!chooser) {
                std::optional<GoogleProfile> last = job.profiles->Last();
                return job.Resolve(SignInAnswer::Account(last ? *last : profiles.front()));
            }
            // The chooser may answer from any thread, so the answer goes back to the worker, where
            // Resolve may block on the store. If the dispatcher is gone by then, lock() gives null
            // and nothing is queued.
            auto answer = [job, owner](SignInAnswer chosen) {
                if (auto dispatcher = owner.lock()) {
                    dispatcher->Dispatch(RunOn::Worker, [job, chosen] { job.Resolve(chosen); });
                }
            };
            if (auto dispatcher = owner.lock()) {
                dispatcher->Dispatch(RunOn::MainThread,
                                     [chooser, profiles, answer] { chooser(profiles, answer); });
            }
        });
    });
    return job.promise.GetTask();
}

Task<GoogleSignInUser> EmbeddedGoogleSignIn::SignInSilently() {
    SignInJob job{profiles_, key_, Configuration(), Promise<GoogleSignInUser>(dispatcher_)};
    std::optional<SignInAnswer> scripted = TakeScriptedAnswer();
    dispatcher_->Dispatch(RunOn::Worker, [job, scripted] {
        if (scripted) return job.Resolve(*scripted);
        job.Guarded([&] {
            // Unlike SignIn, this asks neither the chooser nor Profiles(), so it never creates a
            // profile: an empty store ends as SignInRequired.
            std::optional<GoogleProfile> last = job.profiles->Last();
            job.Resolve(last ? SignInAnswer::Account(*last)
                             : SignInAnswer::Failure(
                                   SignInStatus::SignInRequired,
                                   "No Google account has signed in on this device; sign in first"));
        });
    });
    return job.promise.GetTask();
}

void EmbeddedGoogleSignIn::SignOut() {
    // No task is returned, so a failure can only be logged. The job shares ownership of the store,
    // which keeps it alive if the provider goes first.
    dispatcher_->Dispatch(RunOn::Worker, [profiles = profiles_, &log = log_] {
        try {
            profiles->Forget();
        } catch (const std::exception& e) {
            log.Error(std::string("Signing the Google account out could not be remembered: ") + e.what());
        }
    });
}

void EmbeddedGoogleSignIn::Disconnect() { SignOut(); }

}  // namespace services
