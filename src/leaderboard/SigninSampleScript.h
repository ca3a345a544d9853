#pragma once
// The game's way to the hosted services: Google and anonymous sign-in, the account fields, the status
// list, the best-time upload and the leaderboard view. One instance is kept for the whole run (made in
// the sign-in scene, surviving scene loads until the account is closed); later copies remove themselves
// and start nothing.
//
// Every service reply continues on the main thread, and the routines wait for their tasks there. A reply
// may arrive after what it was for has gone (the component, a row, the panel, the scene): each one holds
// checked handles and skips what has died. Cancelled tasks count as failed. The Google ID token is handed
// to the authentication service and never reaches the log or the status list.

#include <deque>
#include <optional>
#include <string>

#include "leaderboard/LeaderboardPictures.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/services/DatabaseReference.h"
#include "platform/services/GoogleSignInConfiguration.h"
#include "platform/services/GoogleSignInUser.h"
#include "platform/services/Task.h"
#include "platform/services/User.h"
#include "platform/ui/UiImage.h"

namespace services {
class Auth;
class DataSnapshot;
class Services;
enum class DependencyStatus;
}  // namespace services

class LeaderboardRecord;
class PendingBestTime;

class SigninSampleScript : public engine::Behaviour<SigninSampleScript> {
  public:
    static constexpr const char* kDefaultWebClientId = "solitaire-local.apps.googleusercontent.com";
    static constexpr const char* kLoadingPanelName = "Yukleniyorpanel";
    static constexpr const char* kLeaderboardTree = "userssolitare";
    static constexpr std::size_t kStatusLines = 5;
    static constexpr std::size_t kFetchedRecords = 60;
    static constexpr std::size_t kShownRows = 50;
    static constexpr int kSignInScene = 0;
    static constexpr int kGameScene = 1;

    // The kept instance; none once it has died.
    static engine::Ref<SigninSampleScript> instance;

    std::string webClientId = kDefaultWebClientId;

  private:
    services::GoogleSignInConfiguration configuration;
    services::Auth* auth = nullptr;
    [[maybe_unused]] std::optional<services::User> User;  // declared for the account screen; unused here
    std::optional<services::DatabaseReference> DBreference;

  public:
    bool isLoginScreen = false;
    engine::Ref<engine::GameObject> userleaderboardprefab;
    engine::Ref<engine::GameObject> kullanicilar;

    // The account fields: filled by an accepted Google sign-in, never cleared while the instance lives.
    std::string kullaniciID;        // the authentication service's user id: the leaderboard record's key
    std::string kullaniciIDnormal;  // the Google account's own id
    std::string kullaniciadi;
    std::string kullanicifoto;

    // Declared for the scene; unused.
    float kullanicibitirmesuresi = 0;
    std::string yapilanharaketler;
    const engine::Sprite* spriteDownloaded = nullptr;

  private:
    engine::Ref<engine::GameObject> yukleniyorpanel;

  public:
    // The status list, oldest first; it goes only to the log.
    std::deque<std::string> messages;

    // Creation: becomes the kept instance (or removes itself), then checks the services' dependencies.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Back in the game from a screen opened over it: the player may have signed in there.
    void OnSceneReturned() override;

    void CheckFirebaseDependencies();
    void AnonymousSignIn();
    void OnSignIn();
    void OnSignInSilently();
    void OnGamesSignIn();
    void OnSignOut();
    void OnDisconnect();
    void OnAuthenticationFinished(const services::Task<services::GoogleSignInUser>& task);
    // Signs out of the authentication service and the Google account; the account-close control then
    // destroys this component and opens the sign-in scene.
    void HesabiKapat();

    // The account screen signs in with e-mail on the same authentication service: in the game, another
    // player it signed in becomes the game's player (id, name, no picture), and a best time kept for them
    // goes up. The player before keeps their kept best time, under their own id.
    void FollowSignedInUser();

    // The leaderboard upload: writes the time when it beats the stored one, or when none is stored.
    void OyunSonuDatabaseUpdate(float kullanicizaman);
    // Writes the player's stored time to the log.
    void getvalue();

    // Starts building the rows of the fastest players and shows `leaderboard` when they are built.
    void LoadLeaderboard(engine::GameObject* leaderboard);
    // Starts listing the whole leaderboard to the log.
    void getleaderboard();
    // Downloads the picture at `url` into `image`.
    engine::Routine GetImage(std::string url, engine::Ref<engine::UiImage> image);
    // The downloaded pictures the rows show.
    const LeaderboardPictures& Pictures() const { return pictures_; }

  private:
    void OnDependencyCheck(const services::Task<services::DependencyStatus>& task);
    void SignInRememberedUser();
    void OnAnonymousSignIn(const services::Task<services::User>& task);
    void StartGoogleSignIn(bool games, const char* statusLine, bool interactive);
    void ReportGoogleFailure(const services::Task<services::GoogleSignInUser>& task);
    void SignInWithGoogleOnFirebase(const std::string& resultIDToken, const std::string& resultKullaniciID,
                                    const std::string& resultKullaniciAdi,
                                    const std::string& resultKullaniciFoto);
    void OnCredentialSignIn(const services::Task<services::User>& task, const std::string& resultKullaniciID,
                            const std::string& resultKullaniciAdi, const std::string& resultKullaniciFoto);
    void AddStatusText(const std::string& text);
    // The loading panel is up only while a remembered user is signed in again at start-up; a failed or
    // cancelled sign-in hands the screen back to the player.
    void HideLoadingPanel();
    services::Services* Hub() const;
    bool CanUpload() const;
    // `player` is the key the upload began with.
    void OnStoredTime(const services::Task<services::DataSnapshot>& task, const std::string& player,
                      float kullanicizaman);
    void writeNewUser(const std::string& id, const std::string& isim, const std::string& foto, float zaman);
    // The best time that could not be uploaded is kept for `player`, and the status line says why and
    // until when.
    void KeepUnsentTime(const std::string& player, float kullanicizaman, const std::string& why,
                        const std::string& until);
    std::string WhenBackText() const;
    // Uploads the best time kept for the player now signed in, if any.
    void SendKeptTime();
    PendingBestTime Pending() const;

    engine::Routine LoadLeaderBoardData(engine::Ref<engine::GameObject> leaderboard);
    engine::Routine leaderboarddebug();
    // The first kShownRows well-formed records as rows under kullanicilar; malformed ones are skipped.
    void BuildRows(const services::DataSnapshot& records);
    void BuildRow(int rank, const LeaderboardRecord& record);
    std::optional<services::Task<services::DataSnapshot>> QueryByTime(std::optional<std::size_t> limit);
    // True for a query that succeeded; logs the failure of one that did not.
    bool Answered(const services::Task<services::DataSnapshot>& query) const;
    // The record of one child, or nothing with a warning for a malformed one.
    std::optional<LeaderboardRecord> ReadRecord(const services::DataSnapshot& child) const;

    LeaderboardPictures pictures_;
};
