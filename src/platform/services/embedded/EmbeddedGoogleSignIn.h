#pragma once
// The default Google-account provider: signs in local profiles (see GoogleProfileStore) and hands out ID
// tokens signed with the installation's key, which the embedded authentication verifies.
//
// An interactive sign-in ends with, in this order of precedence: the answer set by AnswerNextSignIn (for
// tests and scripted play), the chooser's answer (the window's account picker), or else the profile that
// signed in last, or the first one. A silent sign-in ends with a set answer, or the last profile, or fails
// as SignInRequired. Without a local server there is no grant to revoke, so Disconnect forgets the last
// profile just as SignOut does. The token is never logged.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/services/embedded/GoogleProfileStore.h"
#include "platform/services/embedded/InstallationKey.h"
#include "platform/services/embedded/SignInAnswer.h"

namespace services {

class EmbeddedGoogleSignIn final : public GoogleSignIn {
  public:
    // Receives the profiles on the main thread; calls `answer` once, from any thread, at any later time.
    using Chooser =
        std::function<void(std::vector<GoogleProfile> profiles, std::function<void(SignInAnswer)> answer)>;

    EmbeddedGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher, const std::filesystem::path& dataDirectory,
                         engine::Log& log, std::shared_ptr<InstallationKey> key);

    Task<GoogleSignInUser> SignIn() override;
    Task<GoogleSignInUser> SignInSilently() override;
    void SignOut() override;
    void Disconnect() override;

    // Decides how the next sign-in (interactive or silent) ends, instead of the chooser or the profiles.
    void AnswerNextSignIn(SignInAnswer answer);
    // Installs the account picker for interactive sign-ins; an empty chooser restores the default pick.
    void SetChooser(Chooser chooser);

  private:
    std::optional<SignInAnswer> TakeScriptedAnswer();

    std::shared_ptr<Dispatcher> dispatcher_;
    engine::Log& log_;  // outlives the provider and its jobs: the app's log
    std::shared_ptr<GoogleProfileStore> profiles_;
    std::shared_ptr<InstallationKey> key_;
    std::mutex mutex_;
    std::optional<SignInAnswer> scripted_;
    Chooser chooser_;
};

}  // namespace services
