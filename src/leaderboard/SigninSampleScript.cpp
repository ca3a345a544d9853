#include "leaderboard/SigninSampleScript.h"

#include <cmath>

#include "leaderboard/LeaderboardPictures.h"
#include "leaderboard/LeaderboardRecord.h"
#include "leaderboard/LeaderboardTime.h"
#include "leaderboard/LeaderboardUserObject.h"
#include "leaderboard/MyUser.h"
#include "leaderboard/PendingBestTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/SafeCall.h"
#include "platform/services/Services.h"
#include "platform/services/SignInStatus.h"
#include "table/Solitaire.h"

engine::Ref<SigninSampleScript> SigninSampleScript::instance;

namespace {

using services::DataSnapshot;
using services::Task;

constexpr const char* kMarkerLine = "---- OnAuthenticationFinished sonu ----";
constexpr const char* kCanceled = "The task was canceled.";
constexpr const char* kOffline = "Offline";
constexpr const char* kWhenAnswered = "when the leaderboard answers";

// The first cause of a task that did not succeed, or that it was cancelled.
template <class T>
std::string FailureMessage(const Task<T>& task) {
    const services::Error* error = task.Exception();
    if (!error) return kCanceled;
    return error->inner.empty() ? error->message : error->inner.front().message;
}

// The whole text of a task that did not succeed.
template <class T>
std::string FailureText(const Task<T>& task) {
    const services::Error* error = task.Exception();
    return error ? error->ToString() : kCanceled;
}

std::string UserHandleText(const std::optional<services::User>& user) {
    return user ? "User(" + user->UserId + ")" : "null";
}

// Continues a task on the main thread with the component, if the component is still alive then.
template <class T, class F>
void WhenDone(const Task<T>& task, SigninSampleScript& component, F next) {
    task.ContinueWithOnMainThread(
        [self = engine::Ref<SigninSampleScript>(component), next](const Task<T>& ended) {
            SigninSampleScript* alive = self.Get();
            if (!alive) return;
            engine::SafeCall(alive->log(), "service reply", [&] { next(*alive, ended); });
        });
}

// A wait until the task has ended, in any way.
template <class T>
engine::WaitUntil Ended(const Task<T>& task) {
    return engine::WaitUntil{[task] { return task.IsCompleted(); }};
}

engine::Ref<engine::GameObject> TableRowContainer(const engine::Scene& scene) {
    const Solitaire* table = scene.FindObjectOfType<Solitaire>();
    return table ? table->kullanicilar : engine::Ref<engine::GameObject>();
}

engine::GameObject* ChildNamed(const engine::GameObject& parent, std::string_view name) {
    for (engine::GameObject* child : parent.children())
        if (child->name == name) return child;
    return nullptr;
}

}  // namespace

// ---- Creation and the kept instance

void SigninSampleScript::Awake() {
    yukleniyorpanel = scene().Find(kLoadingPanelName);
    if (!instance) {
        if (isLoginScreen) kullanicilar = TableRowContainer(scene());
        instance = this;
        scene().DontDestroyOnLoad(gameObject());
    } else if (instance != this) {
        // A second copy goes at the end of the frame and starts nothing: its check would sign the
        // remembered user in again and open the game a second time.
        scene().Destroy(gameObject());
        return;
    }
    configuration = services::GoogleSignInConfiguration{};
    configuration.WebClientId = webClientId;
    configuration.RequestIdToken = true;
    CheckFirebaseDependencies();
}

// The pictures of rows that have gone (the panel closed, the list emptied) are let go.
void SigninSampleScript::Update() { pictures_.ReleaseUnshown(); }

void SigninSampleScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SigninSampleScript::OnSceneReturned() { FollowSignedInUser(); }

services::Services* SigninSampleScript::Hub() const {
    services::Services* hub = engine().services();
    if (!hub) log().Error("The hosted services are not set up in this run");
    return hub;
}

// ---- Dependency check

void SigninSampleScript::CheckFirebaseDependencies() {
    services::Services* hub = Hub();
    if (!hub) return;
    WhenDone(hub->Dependencies().CheckAndFixDependenciesAsync(), *this,
             [](SigninSampleScript& s, const Task<services::DependencyStatus>& task) {
                 s.OnDependencyCheck(task);
             });
}

void SigninSampleScript::OnDependencyCheck(const Task<services::DependencyStatus>& task) {
    if (!task.IsCompletedSuccessfully()) {
        AddStatusText("Dependency check was not completed. Error : " + FailureMessage(task));
        return;
    }
    const services::DependencyStatus status = task.Result();
    const std::string name = services::DependencyStatusName(status);
    if (status != services::DependencyStatus::Available) {
        AddStatusText("Could not resolve all dependencies of the hosted services: " + name);
        return;
    }
    AddStatusText("Dependency Available " + name);
    services::Services* hub = Hub();
    if (!hub) return;
    auth = &hub->DefaultAuth();
    DBreference = hub->DefaultDatabase().RootReference();
    SignInRememberedUser();
}

void SigninSampleScript::SignInRememberedUser() {
    if (services::Services* hub = Hub(); hub && hub->DefaultGoogleSignIn().SignInReturned()) {
        // The page went to Google's sign-in and came back: that sign-in is the player's choice now.
        OnSignIn();
        return;
    }
    const std::optional<services::User> current = auth->CurrentUser();
    log().Info(UserHandleText(current));
    if (!current) {
        HideLoadingPanel();
        return;
    }
    // On purpose: a documented leftover debug line; keep its text as it is.
    log().Info("current user null değil");
    if (current->IsAnonymous)
        AnonymousSignIn();
    else
        OnSignInSilently();
}

// ---- Anonymous sign-in

void SigninSampleScript::AnonymousSignIn() {
    if (!auth) {
        log().Error(
            "SignInAnonymouslyAsync encountered an error: the authentication service is not available");
        return;
    }
    WhenDone(auth->SignInAnonymouslyAsync(), *this,
             [](SigninSampleScript& s, const Task<services::User>& task) { s.OnAnonymousSignIn(task); });
}

void SigninSampleScript::OnAnonymousSignIn(const Task<services::User>& task) {
    if (task.IsCanceled()) {
        log().Error("SignInAnonymouslyAsync was canceled.");
        HideLoadingPanel();
        return;
    }
    if (task.IsFaulted()) {
        log().Error("SignInAnonymouslyAsync encountered an error: " + FailureText(task));
        HideLoadingPanel();
        return;
    }
    const services::User& user = task.Result();
    log().Info("User signed in successfully: " + user.DisplayName + " (" + user.UserId + ")");
    engine().LoadScene(kGameScene);
}

// ---- Google sign-in

void SigninSampleScript::OnSignIn() { StartGoogleSignIn(false, "Calling SignIn", true); }
void SigninSampleScript::OnSignInSilently() { StartGoogleSignIn(false, "Calling SignIn Silently", false); }
void SigninSampleScript::OnGamesSignIn() { StartGoogleSignIn(true, "Calling Games SignIn", true); }

void SigninSampleScript::StartGoogleSignIn(bool games, const char* statusLine, bool interactive) {
    services::Services* hub = Hub();
    if (!hub) return;
    services::GoogleSignIn& google = hub->DefaultGoogleSignIn();
    google.Configuration() = configuration;
    google.Configuration().UseGameSignIn = games;
    google.Configuration().RequestIdToken = !games;
    AddStatusText(statusLine);
    Task<services::GoogleSignInUser> signIn = interactive ? google.SignIn() : google.SignInSilently();
    WhenDone(signIn, *this, [](SigninSampleScript& s, const Task<services::GoogleSignInUser>& task) {
        s.OnAuthenticationFinished(task);
    });
}

void SigninSampleScript::OnSignOut() {
    AddStatusText("Calling SignOut");
    if (services::Services* hub = Hub()) hub->DefaultGoogleSignIn().SignOut();
}

void SigninSampleScript::OnDisconnect() {
    AddStatusText("Calling Disconnect");
    if (services::Services* hub = Hub()) hub->DefaultGoogleSignIn().Disconnect();
}

void SigninSampleScript::OnAuthenticationFinished(const Task<services::GoogleSignInUser>& task) {
    if (task.IsFaulted()) {
        ReportGoogleFailure(task);
        HideLoadingPanel();
    } else if (task.IsCanceled()) {
        AddStatusText("Canceled");
        HideLoadingPanel();
    } else {
        const services::GoogleSignInUser& user = task.Result();
        AddStatusText("Welcome: " + user.DisplayName + "!");
        AddStatusText("Email = " + user.Email);
        AddStatusText("pipi = " + user.DisplayName + " " + user.UserId);
        SignInWithGoogleOnFirebase(user.IdToken, user.UserId, user.DisplayName, user.ImageUrl);
    }
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    log().Error(kMarkerLine);
}

void SigninSampleScript::ReportGoogleFailure(const Task<services::GoogleSignInUser>& task) {
    const services::Error& failure = *task.Exception();
    if (!failure.inner.empty() && failure.inner.front().kind == services::ErrorKind::SignIn) {
        const services::Error& first = failure.inner.front();
        const std::string what =
            services::SignInStatusName(static_cast<services::SignInStatus>(first.code)) + " " + first.message;
        AddStatusText("Got Error: " + what);
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error("Hata Mesajı=>>>>>" + what);
        return;
    }
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    log().Error("Hata Mesajı=>>>>>" + failure.ToString());
    AddStatusText("Got Unexpected Exception?!?" + failure.ToString());
}

void SigninSampleScript::SignInWithGoogleOnFirebase(const std::string& resultIDToken,
                                                    const std::string& resultKullaniciID,
                                                    const std::string& resultKullaniciAdi,
                                                    const std::string& resultKullaniciFoto) {
    if (!auth) {
        log().Error("SignInWithCredentialAsync: the authentication service is not available");
        HideLoadingPanel();
        return;
    }
    const services::Credential credential = services::Credential::Google(resultIDToken);
    WhenDone(auth->SignInWithCredentialAsync(credential), *this,
             [id = resultKullaniciID, name = resultKullaniciAdi, picture = resultKullaniciFoto](
                 SigninSampleScript& s, const Task<services::User>& task) {
                 s.OnCredentialSignIn(task, id, name, picture);
             });
}

void SigninSampleScript::OnCredentialSignIn(const Task<services::User>& task,
                                            const std::string& resultKullaniciID,
                                            const std::string& resultKullaniciAdi,
                                            const std::string& resultKullaniciFoto) {
    if (!task.IsCompletedSuccessfully()) {
        const services::Error* error = task.Exception();
        if (error && !error->inner.empty()) {
            const services::Error& first = error->inner.front();
            if (first.kind == services::ErrorKind::Service && first.code != 0)
                AddStatusText("\nError code = " + std::to_string(first.code) + " Message = " + first.message);
        } else if (!error) {
            log().Warning("SignInWithCredentialAsync was canceled.");
        }
        HideLoadingPanel();
        return;
    }
    AddStatusText("Sign In veri Successful.");
    const std::optional<services::User> current = auth->CurrentUser();
    kullaniciID = current ? current->UserId : task.Result().UserId;
    kullaniciIDnormal = resultKullaniciID;
    kullaniciadi = resultKullaniciAdi;
    kullanicifoto = resultKullaniciFoto;
    SendKeptTime();
    engine().LoadScene(kGameScene);
}

void SigninSampleScript::SendKeptTime() {
    // A best time kept from an earlier run, or from before another player took the game over, goes up
    // now that its player is signed in again.
    if (std::optional<float> kept = Pending().Get(kullaniciID)) OyunSonuDatabaseUpdate(*kept);
}

void SigninSampleScript::FollowSignedInUser() {
    // Off the game nobody is its player yet: the sign-in screen's own sign-in decides who will be.
    if (!auth || scene().buildIndex() != kGameScene) return;
    const std::optional<services::User> current = auth->CurrentUser();
    if (!current || current->IsAnonymous) return;
    if (current->UserId == kullaniciID) {
        // A name saved on the account screen is this e-mail player's name on the leaderboard too.
        if (kullaniciIDnormal.empty()) kullaniciadi = current->DisplayName;
        return;
    }
    kullaniciID = current->UserId;
    kullaniciIDnormal.clear();  // an e-mail account has no Google id
    kullaniciadi = current->DisplayName;
    kullanicifoto.clear();
    AddStatusText("Signed in on the account screen: the leaderboard takes the times of " +
                  (kullaniciadi.empty() ? "user " + kullaniciID : kullaniciadi) + " now");
    SendKeptTime();
}

void SigninSampleScript::HesabiKapat() {
    if (auth) auth->SignOut();
    if (services::Services* hub = Hub()) hub->DefaultGoogleSignIn().SignOut();
}

// ---- Status list and loading panel

void SigninSampleScript::AddStatusText(const std::string& text) {
    if (messages.size() == kStatusLines) messages.pop_front();
    messages.push_back(text);
    std::string status;
    for (const std::string& line : messages) status += "\n" + line;
    log().Info(status);
}

void SigninSampleScript::HideLoadingPanel() {
    if (engine::GameObject* panel = yukleniyorpanel.Get()) panel->SetActive(false);
}

// ---- Best-time upload

bool SigninSampleScript::CanUpload() const {
    const std::optional<services::User> user = auth->CurrentUser();
    // Without a key the write would replace every player's record.
    return user && !user->IsAnonymous && !kullaniciID.empty();
}

void SigninSampleScript::OyunSonuDatabaseUpdate(float kullanicizaman) {
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    log().Error("V");
    if (!auth || !DBreference) return;
    FollowSignedInUser();
    if (!CanUpload()) {
        // The game's player signed out on the account screen: their time waits for them.
        if (!kullaniciID.empty() && LeaderboardTime::IsTime(kullanicizaman))
            KeepUnsentTime(kullaniciID, kullanicizaman, "Signed out", WhenBackText());
        return;
    }
    if (!LeaderboardTime::IsTime(kullanicizaman)) {
        log().Warning("A finishing time that is not a positive number is not uploaded");
        return;
    }
    // A time kept from an upload that failed goes up with this one; the better of the two counts.
    if (std::optional<float> kept = Pending().Get(kullaniciID); kept && *kept < kullanicizaman)
        kullanicizaman = *kept;
    WhenDone(DBreference->Child(kLeaderboardTree).Child(kullaniciID).GetValueAsync(), *this,
             [player = kullaniciID, kullanicizaman](SigninSampleScript& s, const Task<DataSnapshot>& task) {
                 s.OnStoredTime(task, player, kullanicizaman);
             });
}

PendingBestTime SigninSampleScript::Pending() const { return PendingBestTime(engine().prefs()); }

std::string SigninSampleScript::WhenBackText() const {
    return "when " + (kullaniciadi.empty() ? std::string("this player") : kullaniciadi) + " signs in again";
}

void SigninSampleScript::KeepUnsentTime(const std::string& player, float kullanicizaman,
                                        const std::string& why, const std::string& until) {
    Pending().Keep(player, kullanicizaman);
    std::optional<long long> milliseconds = LeaderboardTime::Milliseconds(kullanicizaman);
    AddStatusText(why + ": the best time " +
                  (milliseconds ? LeaderboardTime::Text(*milliseconds) : std::string("?")) +
                  " is kept and will be uploaded " + until);
}

void SigninSampleScript::OnStoredTime(const Task<DataSnapshot>& task, const std::string& player,
                                      float kullanicizaman) {
    if (task.IsFaulted()) {
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error("sadadasdas");
        KeepUnsentTime(player, kullanicizaman, kOffline, kWhenAnswered);
        return;
    }
    if (!task.IsCompletedSuccessfully()) return;
    if (player != kullaniciID) {
        // Another player signed in while the stored time was read: this time is not theirs to write.
        KeepUnsentTime(player, kullanicizaman, "Another player signed in", "when its player signs in again");
        return;
    }
    float stored = 0;
    const DataSnapshot& record = task.Result();
    if (record.Exists()) {
        if (std::optional<float> time =
                engine::JsonRecord::CheckedNumber<float>(record.Child("kullanicizaman").Value());
            time && LeaderboardTime::IsTime(*time))
            stored = *time;
        else
            log().Warning("The stored leaderboard record holds no time that can be read; it is written anew");
    }
    if (stored > kullanicizaman) {
        // On purpose: a documented leftover debug line; keep its text as it is.
        log().Info("writenewuser");
    } else if (stored == 0) {
        // On purpose: a documented leftover debug line; keep its text as it is.
        log().Info("writenewuser cunku zamanfloatnull");
    } else {
        // On purpose: a documented leftover debug line; keep its text as it is.
        log().Info("why");
        Pending().Settle(kullaniciID, stored);  // the leaderboard holds as good a time already
        return;
    }
    writeNewUser(kullaniciID, kullaniciadi, kullanicifoto, kullanicizaman);
}

void SigninSampleScript::writeNewUser(const std::string& id, const std::string& isim, const std::string& foto,
                                      float zaman) {
    const MyUser user(kullaniciIDnormal, isim, foto, zaman);
    // Awaited so that a time the leaderboard did not take is said where the player's other sign-in news
    // goes, in the log, and kept for the next try.
    WhenDone(
        DBreference->Child(kLeaderboardTree).Child(id).SetRawJsonValueAsync(engine::JsonRecord::ToJson(user)),
        *this, [id, zaman](SigninSampleScript& s, const Task<void>& written) {
            if (!written.IsCompletedSuccessfully()) {
                const std::string line = "The leaderboard time was not stored: " + FailureMessage(written);
                s.log().Error(line);
                s.AddStatusText(line);
            }
            if (written.IsFaulted()) {
                s.KeepUnsentTime(id, zaman, kOffline, kWhenAnswered);
            } else if (written.IsCompletedSuccessfully() && s.Pending().Get(id)) {
                s.Pending().Settle(id, zaman);
                s.AddStatusText("The kept best time has reached the leaderboard");
            }
        });
}

void SigninSampleScript::getvalue() {
    FollowSignedInUser();
    if (!DBreference || kullaniciID.empty()) return;
    WhenDone(DBreference->Child(kLeaderboardTree).Child(kullaniciID).Child("kullanicizaman").GetValueAsync(),
             *this, [](SigninSampleScript& s, const Task<DataSnapshot>& task) {
                 if (task.IsCompletedSuccessfully() && task.Result().Exists())
                     // On purpose: the game's documented line, at error level though nothing failed; do not
                     // "fix" it.
                     s.log().Error(engine::JsonRecord::Show(task.Result().Value()));
             });
}

// ---- Leaderboard view

void SigninSampleScript::LoadLeaderboard(engine::GameObject* leaderboard) {
    StartCoroutine(LoadLeaderBoardData(engine::Ref<engine::GameObject>(leaderboard)));
}

void SigninSampleScript::getleaderboard() { StartCoroutine(leaderboarddebug()); }

std::optional<Task<DataSnapshot>> SigninSampleScript::QueryByTime(std::optional<std::size_t> limit) {
    if (!DBreference) return std::nullopt;
    services::Query query = DBreference->Child(kLeaderboardTree).OrderByChild("kullanicizaman");
    if (limit) query = query.LimitToFirst(*limit);
    return query.GetValueAsync();
}

bool SigninSampleScript::Answered(const Task<DataSnapshot>& query) const {
    if (query.IsCompletedSuccessfully()) return true;
    log().Warning("Failed to register task with " + FailureText(query));
    return false;
}

std::optional<LeaderboardRecord> SigninSampleScript::ReadRecord(const DataSnapshot& child) const {
    std::string error;
    std::optional<LeaderboardRecord> record = LeaderboardRecord::Read(child, error);
    if (!record) log().Warning("Leaderboard record " + child.Key() + " skipped: " + error);
    return record;
}

engine::Routine SigninSampleScript::LoadLeaderBoardData(engine::Ref<engine::GameObject> leaderboard) {
    kullanicilar = TableRowContainer(scene());
    const std::optional<Task<DataSnapshot>> query = QueryByTime(kFetchedRecords);
    if (!query) co_return;
    co_await Ended(*query);
    if (!Answered(*query)) co_return;
    if (!kullanicilar || !userleaderboardprefab) {
        log().Info("The leaderboard's records came after its panel had gone");
        co_return;
    }
    BuildRows(query->Result());
    if (engine::GameObject* panel = leaderboard.Get()) panel->SetActive(true);
}

void SigninSampleScript::BuildRows(const DataSnapshot& records) {
    int rank = 0;
    for (const DataSnapshot& child : records.Children()) {
        if (rank == static_cast<int>(kShownRows)) break;
        if (const std::optional<LeaderboardRecord> record = ReadRecord(child)) BuildRow(++rank, *record);
    }
}

void SigninSampleScript::BuildRow(int rank, const LeaderboardRecord& record) {
    const engine::Vec3 own = gameObject().WorldPosition();
    engine::GameObject& copy =
        scene().Instantiate(*userleaderboardprefab, {own.x, own.y, 0}, kullanicilar.Get());
    if (engine::GameObject* background = ChildNamed(copy, "UserBgImage"))
        if (auto* image = background->GetComponent<engine::UiImage>(); image && rank % 2 == 0)
            image->enabled = false;
    if (auto* row = copy.GetComponent<LeaderboardUserObject>()) {
        if (row->kullaniciadi) row->kullaniciadi->text = record.kullaniciadi;
        if (row->kullanicisiralama) row->kullanicisiralama->text = std::to_string(rank);
        if (row->kullanicizaman) row->kullanicizaman->text = LeaderboardTime::Text(record.milliseconds);
        StartCoroutine(GetImage(record.kullanicifoto, row->kullanicifoto));
    }
    log().Info(std::to_string(rank) + " " + record.kullaniciadi + " " +
               LeaderboardTime::PlainDecimal(record.kullanicizaman) + " " + record.kullanicifoto);
}

engine::Routine SigninSampleScript::leaderboarddebug() {
    const std::optional<Task<DataSnapshot>> query = QueryByTime(std::nullopt);
    if (!query) co_return;
    co_await Ended(*query);
    if (!Answered(*query)) co_return;
    int counter = 0;
    for (const DataSnapshot& child : query->Result().Children())
        if (const std::optional<LeaderboardRecord> record = ReadRecord(child))
            log().Info(std::to_string(++counter) + " " + record->kullaniciadi + " " +
                       LeaderboardTime::PlainDecimal(record->kullanicizaman));
}

engine::Routine SigninSampleScript::GetImage(std::string url, engine::Ref<engine::UiImage> image) {
    services::Services* hub = Hub();
    if (!hub) co_return;
    const Task<services::Picture> download = hub->DefaultHttp().DownloadPicture(url);
    co_await Ended(download);
    if (!download.IsCompletedSuccessfully()) {
        log().Info(FailureMessage(download));
        co_return;
    }
    // The row may have gone (the list emptied, the scene reloaded) before its picture came.
    if (engine::UiImage* target = image.Get(); target && !pictures_.Show(url, download.Result(), *target))
        log().Info("The picture of " + url + " is not shown: the leaderboard's pictures have used their " +
                   std::to_string(LeaderboardPictures::kBudgetBytes / (1024 * 1024)) + " MiB");
}
