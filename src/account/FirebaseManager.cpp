/*
 * Turns button presses on the account screen into service requests, and their outcomes into
 * messages, field texts and scoreboard rows. Login, registration, saving and the scoreboard run as
 * routines that send a request, wait on Completion and pass the ended task to Failed before they
 * use its result. Requests can go out only once the check begun in Awake has led to
 * InitializeFirebase. The routines share User, which another login may replace during a wait, so
 * those that need it afterwards keep the user id and ask StillSignedIn.
 */
#include "account/FirebaseManager.h"

#include <vector>

#include "account/ScoreElement.h"
#include "account/WholeNumber.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonRecord.h"
#include "platform/services/AuthError.h"
#include "platform/services/Services.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"

using services::AuthError;

namespace {

// Stands in when a failure carries no service code; MessagesFor then falls through to
// kAnyOtherCode, as long as no code in kMessages has the value -1.
constexpr int kOtherCode = -1;

// The condition holds its own copy of the task, so the wait does not depend on a reference into
// the caller.
template <class T>
engine::WaitUntil Completion(const services::Task<T>& task) {
    return engine::WaitUntil{[task] { return task.IsCompleted(); }};
}

// The code of the innermost cause of a failed request: a cancelled request, or a cause without a
// service code, counts as any other code.
template <class T>
int FailureCode(const services::Task<T>& task) {
    const services::Error* error = task.Exception();
    if (!error) return kOtherCode;
    const services::Error& cause = error->Innermost();
    return cause.kind == services::ErrorKind::Service ? cause.code : kOtherCode;
}

// What a failed login or registration shows, by the error code of its innermost cause.
struct Messages {
    AuthError code;
    const char* login;
    const char* registration;
};
// A code that has no message of its own for one of the two operations repeats that operation's
// general text: WeakPassword reads "Login Failed!" on a login but "Weak Password" on a
// registration.
constexpr Messages kMessages[] = {
    {AuthError::EmailAlreadyInUse, "Login Failed!", "Email Already In Use"},
    {AuthError::InvalidEmail, "Invalid Email", "Register Failed!"},
    {AuthError::WrongPassword, "Wrong Password", "Register Failed!"},
    {AuthError::UserNotFound, "Account does not exist", "Register Failed!"},
    {AuthError::WeakPassword, "Login Failed!", "Weak Password"},
    {AuthError::MissingEmail, "Missing Email", "Missing Email"},
    {AuthError::MissingPassword, "Missing Password", "Missing Password"},
};
constexpr Messages kAnyOtherCode{AuthError::Failure, "Login Failed!", "Register Failed!"};

// The result refers to a constant with static lifetime, so callers may keep its texts. For
// example, the code of WrongPassword gives "Wrong Password" on a login, and kOtherCode gives
// "Login Failed!".
const Messages& MessagesFor(int code) {
    for (const Messages& m : kMessages)
        if (static_cast<int>(m.code) == code) return m;
    return kAnyOtherCode;
}

// A statistic as a field or a scoreboard row shows it: its decimal digits; "0" when the entry has none
// (as for a player who never saved), "?" when what is stored is no 32-bit whole number.
std::string StatisticText(const services::DataSnapshot& value) {
    // Absence is tested before parsing because FromStored gives nothing for a value that is no
    // number, which would show "?" instead of "0".
    if (!value.Exists()) return "0";
    std::optional<std::int32_t> number = WholeNumber::FromStored(value.Value());
    return number ? std::to_string(*number) : "?";
}

// A stored user name as a row shows it, always as plain text: empty when there is none, a number or a
// flag in its JSON spelling, "?" for a nested object.
std::string UsernameText(const services::DataSnapshot& value) {
    const services::Json& stored = value.Value();
    if (!value.Exists()) return "";
    if (stored.is_string()) return stored.get<std::string>();
    return stored.is_object() ? "?" : engine::JsonRecord::Show(stored);
}

void SetMessage(const engine::Ref<engine::RichText>& label, const char* message) {
    label->SetMarkup(message);
}

}  // namespace

// Members are destroyed only after this body, so while End waits for a running check the cells it
// writes to still exist.
FirebaseManager::~FirebaseManager() {
    // First: a check still on its way must find the component gone, or be done with it.
    lifeLine_.End();
}

void FirebaseManager::Awake() {
    services::Services* hub = engine().services();
    if (!hub) {
        log().Error("The account screen has no hosted services in this run");
        return;
    }
    // The log is looked up here, on the main thread, so that the continuation need not go through
    // the component to find it.
    engine::Log* out = &log();
    LifeLine::Watch watch = lifeLine_.watch();
    hub->Dependencies().CheckAndFixDependenciesAsync().ContinueWith(
        [this, hub, out, watch](const services::Task<services::DependencyStatus>& check) {
            // The check runs under the life line's mutex, so nothing in DependenciesChecked may
            // destroy this component: End would lock the same mutex. Once the component has gone,
            // Run skips the work and the outcome is dropped.
            watch.Run([&] { DependenciesChecked(check, *hub, *out); });
        });
}

void FirebaseManager::DependenciesChecked(const services::Task<services::DependencyStatus>& check,
                                          services::Services& hub, engine::Log& out) {
    using services::DependencyStatus;
    // Result is read only after success; a faulted or cancelled check counts as UnavailableOther.
    DependencyStatus status =
        check.IsCompletedSuccessfully() ? check.Result() : DependencyStatus::UnavailableOther;
    dependencyStatus.Set(status);
    if (status == DependencyStatus::Available) {
        InitializeFirebase(hub, out);
        return;
    }
    // Only a faulted check has an exception to quote; otherwise the status name stands alone.
    std::string why = check.IsFaulted() ? " (" + check.Exception()->ToString() + ")" : "";
    out.Error("Could not resolve the hosted services' dependencies: " +
              services::DependencyStatusName(status) + why);
}

void FirebaseManager::InitializeFirebase(services::Services& hub, engine::Log& out) {
    out.Info("Setting up the authentication service");
    // DBreference first: whoever sees auth set then sees DBreference too.
    DBreference.Set(hub.DefaultDatabase().RootReference());
    // The cell stores an address, so the hub's Auth has to outlive every use made of it here.
    auth.Set(&hub.DefaultAuth());
}

void FirebaseManager::LoginButton() {
    // Login takes its texts by value, so the routine keeps its own copies and later edits to the
    // fields cannot change a request under way.
    StartCoroutine(Login(emailLoginField->text(), passwordLoginField->text()));
}

void FirebaseManager::RegisterButton() {
    // The verification text is not passed on: Register compares the two password fields itself.
    StartCoroutine(
        Register(emailRegisterField->text(), passwordRegisterField->text(), usernameRegisterField->text()));
}

void FirebaseManager::SignOutButton() {
    // Before the services are ready there is nobody to sign out, and the typed texts stay in the
    // fields.
    if (!auth) return;
    (*auth.Get())->SignOut();
    ClearRegisterFeilds();
    ClearLoginFeilds();
}

void FirebaseManager::ClearLoginFeilds() {
    emailLoginField->SetText("");
    passwordLoginField->SetText("");
}

void FirebaseManager::ClearRegisterFeilds() {
    usernameRegisterField->SetText("");
    emailRegisterField->SetText("");
    passwordRegisterField->SetText("");
    passwordRegisterVerifyField->SetText("");
}

// Signs in, publishes the user in User, then starts loading the statistics beside a two-second
// confirmation. It ends at once, without a message, while auth is unset.
engine::Routine FirebaseManager::Login(std::string _email, std::string _password) {
    if (!auth) co_return;
    services::Task<services::User> request =
        (*auth.Get())->SignInWithEmailAndPasswordAsync(_email, _password);
    co_await Completion(request);
    // A cancelled request is no login either.
    if (Failed(request)) {
        SetMessage(warningLoginText, MessagesFor(FailureCode(request)).login);
        co_return;
    }
    User = request.Result();
    // A copy, because User may hold somebody else after the wait below, while the final comparison
    // needs the user this login obtained.
    const services::User user = *User;
    log().Info("User signed in successfully: " + user.DisplayName + " (" + user.Email + ")");
    SetMessage(warningLoginText, "");
    SetMessage(confirmLoginText, "Logged In");
    // Runs as a routine of its own, so the statistics can arrive before or after the two seconds
    // are over.
    StartCoroutine(LoadUserData());
    co_await engine::WaitForSeconds{2};
    // Another login within the two seconds owns the user-data fields now; a save would otherwise write
    // this user's name under the other's id.
    if (StillSignedIn(user.UserId)) usernameField->SetText(user.DisplayName);
    SetMessage(confirmLoginText, "");
    ClearLoginFeilds();
    ClearRegisterFeilds();
}

// Creates the account and then sets its user name in a second request, since creation takes only
// e-mail and password. The local checks come first, so their messages appear even while auth is
// unset.
engine::Routine FirebaseManager::Register(std::string _email, std::string _password, std::string _username) {
    if (_username.empty()) {
        SetMessage(warningRegisterText, "Missing Username");
        co_return;
    }
    if (passwordRegisterField->text() != passwordRegisterVerifyField->text()) {
        SetMessage(warningRegisterText, "Password Does Not Match!");
        co_return;
    }
    if (!auth) co_return;
    // This reference stays valid across the waits below: auth is a WriteOnce cell, so the pointer
    // it holds cannot be replaced.
    services::Auth& service = **auth.Get();
    services::Task<services::User> created = service.CreateUserWithEmailAndPasswordAsync(_email, _password);
    co_await Completion(created);
    if (Failed(created)) {
        SetMessage(warningRegisterText, MessagesFor(FailureCode(created)).registration);
        co_return;
    }
    User = created.Result();
    // Copied before the second wait so that a login finishing meanwhile does not receive this
    // registration's name.
    const std::string userId = User->UserId;
    services::Task<void> named = service.UpdateUserProfileAsync(*User, services::UserProfile{_username});
    co_await Completion(named);
    // The account already exists at this point and User stays set; only the name is missing, and
    // the typed fields are kept.
    if (Failed(named)) {
        SetMessage(warningRegisterText, "Username Set Failed!");
        co_return;
    }
    if (StillSignedIn(userId)) User->DisplayName = _username;  // as the service's user now reads
    SetMessage(warningRegisterText, "");
    ClearRegisterFeilds();
    ClearLoginFeilds();
}

void FirebaseManager::SaveDataButton() {
    // The routines started below dereference User, auth and DBreference without checks of their
    // own, so this line is their precondition.
    if (!User || !auth || !DBreference) return;
    StartCoroutine(UpdateUsernameAuth(usernameField->text()));
    StartCoroutine(UpdateUsernameDatabase(usernameField->text()));
    struct Statistic {
        const char* name;
        const engine::Ref<engine::InputField>& field;
        engine::Routine (FirebaseManager::*update)(std::int32_t);
    };
    // The fields are handled in this order and the first unreadable one ends the loop. With "12",
    // "x" and "3", xp is sent, kills is logged, and deaths is not looked at; requests started
    // earlier carry on.
    for (const Statistic& s : {Statistic{"xp", xpField, &FirebaseManager::UpdateXp},
                               Statistic{"kills", killsField, &FirebaseManager::UpdateKills},
                               Statistic{"deaths", deathsField, &FirebaseManager::UpdateDeaths}}) {
        std::optional<std::int32_t> number = WholeNumber::Parse(s.field->text());
        if (!number) {
            log().Warning(std::string("Saving stopped: the ") + s.name +
                          " field holds no whole number between -2147483648 and 2147483647");
            return;
        }
        StartCoroutine((this->*s.update)(*number));
    }
}

void FirebaseManager::ScoreboardButton() { StartCoroutine(LoadScoreboardData()); }

// Changes the name in the authentication service; UpdateUsernameDatabase writes the same name to
// the database, and either can fail without the other.
engine::Routine FirebaseManager::UpdateUsernameAuth(std::string _username) {
    const std::string userId = User->UserId;
    services::Task<void> request =
        (*auth.Get())->UpdateUserProfileAsync(*User, services::UserProfile{_username});
    co_await Completion(request);
    // Failed comes first so that a failure is logged even when another user has signed in
    // meanwhile.
    if (!Failed(request) && StillSignedIn(userId)) User->DisplayName = _username;
}

// This and the three statistic updates are plain functions, not coroutines: the path is built from
// User and the write is issued during the call, and only the waiting is left to the returned
// routine. A later login therefore cannot redirect the write.
engine::Routine FirebaseManager::UpdateUsernameDatabase(std::string _username) {
    return LogIfFailed(UserValue("username").SetValueAsync(_username));
}

engine::Routine FirebaseManager::UpdateXp(std::int32_t _xp) {
    return LogIfFailed(UserValue("xp").SetValueAsync(_xp));
}

engine::Routine FirebaseManager::UpdateKills(std::int32_t _kills) {
    return LogIfFailed(UserValue("kills").SetValueAsync(_kills));
}

engine::Routine FirebaseManager::UpdateDeaths(std::int32_t _deaths) {
    return LogIfFailed(UserValue("deaths").SetValueAsync(_deaths));
}

// The task is taken by value because the coroutine outlives the call that created it; a reference
// would dangle after the first wait.
engine::Routine FirebaseManager::LogIfFailed(services::Task<void> request) {
    co_await Completion(request);
    // Called for its logging alone, so the result is dropped.
    Failed(request);
}

engine::Routine FirebaseManager::LoadUserData() {
    if (!User || !DBreference) co_return;
    const std::string userId = User->UserId;
    services::Task<services::DataSnapshot> request =
        DBreference.Get()->Child("users").Child(userId).GetValueAsync();
    co_await Completion(request);
    if (Failed(request)) co_return;
    // Another player has logged in meanwhile: these statistics are not theirs to show (or save).
    if (!StillSignedIn(userId)) co_return;
    const services::DataSnapshot& snapshot = request.Result();
    // A player without any record gets three zeros. With a partial record such as only kills = 7,
    // StatisticText fills the gaps, giving "0", "7" and "0".
    if (!snapshot.Exists()) {
        xpField->SetText("0");
        killsField->SetText("0");
        deathsField->SetText("0");
        co_return;
    }
    xpField->SetText(StatisticText(snapshot.Child("xp")));
    killsField->SetText(StatisticText(snapshot.Child("kills")));
    deathsField->SetText(StatisticText(snapshot.Child("deaths")));
}

// Rebuilds the scoreboard from every entry under "users". Old rows go only after the request has
// succeeded, so a failed refresh leaves the previous scoreboard standing.
engine::Routine FirebaseManager::LoadScoreboardData() {
    if (!DBreference) co_return;
    services::Task<services::DataSnapshot> request =
        DBreference.Get()->Child("users").OrderByChild("kills").GetValueAsync();
    co_await Completion(request);
    if (Failed(request)) co_return;
    engine::GameObject& content = *scoreboardContent;
    // A copy of the list, so destroying rows cannot disturb the iteration over it.
    const std::vector<engine::GameObject*> shown = content.children();
    for (engine::GameObject* row : shown) scene().Destroy(*row);
    // Ascending by kills from the database: the most kills come last.
    const std::vector<services::DataSnapshot> entries = request.Result().Children();
    // Walking backwards turns kills of 2, 5, 9 into rows of 9, 5, 2.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        engine::GameObject& row = scene().Instantiate(*scoreElement, &content);
        // The component is used without a null check, so the template must carry a ScoreElement.
        row.GetComponent<ScoreElement>()->NewScoreElement(
            UsernameText(entry->Child("username")), StatisticText(entry->Child("kills")),
            StatisticText(entry->Child("deaths")), StatisticText(entry->Child("xp")));
    }
}

// Both User and DBreference must be set, since neither is checked here.
services::DatabaseReference FirebaseManager::UserValue(const char* key) const {
    return DBreference.Get()->Child("users").Child(User->UserId).Child(key);
}

bool FirebaseManager::StillSignedIn(const std::string& userId) const {
    return User && User->UserId == userId;
}

// A null error means the request was cancelled, as such a task ends without an exception.
void FirebaseManager::LogFailure(const services::Error* error) {
    log().Warning("Failed to register task with " +
                  (error ? error->ToString() : std::string("The request was cancelled.")));
}
