/*
 * Runs the desktop sign-in on a worker thread: SignIn checks the configuration, queues Interactive
 * and returns the task. Interactive opens the listener, builds the authorization request around
 * its port, shows the address and blocks until a redirect, the time limit or the destructor's stop
 * flag. A redirect goes to the base class's Finish; the other endings settle the promise here.
 */
#include "platform/services/rest/LoopbackGoogleSignIn.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/services/SignInStatus.h"
#include "platform/services/rest/LoopbackListener.h"

extern char** environ;

namespace services {

namespace {

void OpenInBrowser(const std::string& url, engine::Log& log) {
    // The argument array needs writable char pointers, hence the local copies. The address is one
    // argument of its own, so its & and ? reach xdg-open unchanged.
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log.Warning("No browser could be opened (xdg-open); open the address above by hand");
        return;
    }
    ::waitpid(pid, nullptr, 0);  // xdg-open hands the address on and ends
}

}  // namespace

LoopbackGoogleSignIn::LoopbackGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                                           const HostedConfig& config,
                                           const std::filesystem::path& dataDirectory, engine::Log& log,
                                           Options options)
    : OAuthGoogleSignIn(std::move(dispatcher), transport, config, dataDirectory, log),
      options_(std::move(options)) {}

LoopbackGoogleSignIn::~LoopbackGoogleSignIn() {
    // Set before Stop, which joins the thread: otherwise the join could last as long as the
    // browser wait.
    stopping_ = true;
    flows_.Stop();
}

Task<GoogleSignInUser> LoopbackGoogleSignIn::SignIn() {
    Promise<GoogleSignInUser> promise(TaskDispatcher());
    if (!Configured(promise)) return promise.GetTask();
    // The ID token choice is read here, so a configuration changed during the wait does not affect
    // this sign-in.
    flows_.Run(
        [this, promise, wantIdToken = Configuration().RequestIdToken] { Interactive(promise, wantIdToken); });
    return promise.GetTask();
}

void LoopbackGoogleSignIn::Interactive(const Promise<GoogleSignInUser>& promise, bool wantIdToken) {
    try {
        // Opened before the request is built, since the redirect address contains the port the
        // system picked.
        LoopbackListener listener;
        Authorization authorization = Authorize(listener.RedirectUri());
        Logger().Info("Sign in with Google in the browser; if none opens, open this address: " +
                      authorization.url);
        if (options_.browser) {
            options_.browser(authorization.url);
        } else {
            OpenInBrowser(authorization.url, Logger());
        }
        auto redirect = listener.Await(options_.limit, stopping_);
        // Await returns nothing both when abandoned and when timed out, so the flag is tested
        // first to end as cancelled and not as Timeout.
        if (stopping_) {
            promise.SetCanceled();
            return;
        }
        if (!redirect) {
            promise.SetException(NoAnswerInTime());
            return;
        }
        Finish(promise, authorization, *redirect, wantIdToken);
    } catch (const std::exception& e) {
        promise.SetException(SignInError(SignInStatus::InternalError, e.what()));
    }
}

}  // namespace services
