#pragma once
// The e-mail account screen: registration with a user name, e-mail and password, login and sign-out over
// the authentication service, and the player's user name and statistics (xp, kills, deaths) in the
// database tree "users", with a scoreboard of every player by kills.
//
// Start-up: when the component comes alive it asks the services to check their dependencies; the check's
// continuation runs on the services' worker thread and publishes dependencyStatus, then DBreference and
// auth, through WriteOnce cells (the main thread may read them at any moment), and only while the
// component lives (LifeLine). Everything else runs on the main thread: the stepped routines poll their
// requests once per frame. Without auth no request is sent; without User or DBreference nothing is read or
// written. Messages for the player go to the three rich labels; user names and numbers from the database
// only ever go into plain texts and input fields.

#include <cstdint>
#include <optional>
#include <string>

#include "account/LifeLine.h"
#include "account/WriteOnce.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/services/DatabaseReference.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/Task.h"
#include "platform/services/User.h"

namespace engine {
class InputField;
class Log;
class RichText;
}  // namespace engine

namespace services {
class Auth;
class Services;
}  // namespace services

class FirebaseManager : public engine::Behaviour<FirebaseManager> {
  public:
    FirebaseManager() = default;
    FirebaseManager(const FirebaseManager&) = default;
    ~FirebaseManager() override;

    // Set by the start-up check's continuation (worker thread); empty until it has reported.
    WriteOnce<services::DependencyStatus> dependencyStatus;
    WriteOnce<services::Auth*> auth;
    // The last user a login or registration signed in; sign-out keeps it.
    std::optional<services::User> User;
    WriteOnce<services::DatabaseReference> DBreference;

    // Supplied by the scene. The login group:
    engine::Ref<engine::InputField> emailLoginField;
    engine::Ref<engine::InputField> passwordLoginField;
    engine::Ref<engine::RichText> warningLoginText;
    engine::Ref<engine::RichText> confirmLoginText;
    // The register group:
    engine::Ref<engine::InputField> usernameRegisterField;
    engine::Ref<engine::InputField> emailRegisterField;
    engine::Ref<engine::InputField> passwordRegisterField;
    engine::Ref<engine::InputField> passwordRegisterVerifyField;
    engine::Ref<engine::RichText> warningRegisterText;
    // The user-data group:
    engine::Ref<engine::InputField> usernameField;
    engine::Ref<engine::InputField> xpField;
    engine::Ref<engine::InputField> killsField;
    engine::Ref<engine::InputField> deathsField;
    engine::Ref<engine::GameObject> scoreElement;  // the row template, carrying a ScoreElement
    engine::Ref<engine::GameObject> scoreboardContent;

    // Starts the start-up check.
    void Awake() override;

    void LoginButton();
    void RegisterButton();
    void SignOutButton();
    void ClearLoginFeilds();
    void ClearRegisterFeilds();
    void SaveDataButton();
    void ScoreboardButton();

  private:
    // The start-up check's continuation, on the worker thread: touches only the WriteOnce cells and the log.
    void DependenciesChecked(const services::Task<services::DependencyStatus>& check, services::Services& hub,
                             engine::Log& log);
    void InitializeFirebase(services::Services& hub, engine::Log& log);

    engine::Routine Login(std::string _email, std::string _password);
    engine::Routine Register(std::string _email, std::string _password, std::string _username);

    engine::Routine UpdateUsernameAuth(std::string _username);
    engine::Routine UpdateUsernameDatabase(std::string _username);
    engine::Routine UpdateXp(std::int32_t _xp);
    engine::Routine UpdateKills(std::int32_t _kills);
    engine::Routine UpdateDeaths(std::int32_t _deaths);
    engine::Routine LoadUserData();
    engine::Routine LoadScoreboardData();

    // Waits for a request and logs its failure; the family of the update routines.
    engine::Routine LogIfFailed(services::Task<void> request);
    // "users"/uid/key of the signed-in user.
    services::DatabaseReference UserValue(const char* key) const;
    // Whether User is still the user with this id (a later login may have replaced it).
    bool StillSignedIn(const std::string& userId) const;
    // For an ended request: true, with the failure logged, unless it succeeded (a cancelled one failed).
    template <class T>
    bool Failed(const services::Task<T>& request) {
        if (request.IsCompletedSuccessfully()) return false;
        LogFailure(request.Exception());
        return true;
    }
    void LogFailure(const services::Error* error);

    LifeLine lifeLine_;
};
