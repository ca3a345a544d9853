#pragma once
// The ads provider that works offline, on the device. Loads are answered by the provider itself, a
// settable time after they were asked for, with a fill or a failure as its settings say; what is
// shown is drawn as the game's own placeholder ads (PlaceholderAds). Every event, and the completion
// of Initialize, is delivered from the engine's frame (a frame hook), on the main thread; the engine
// is told when the next is due (Engine::AddDueTime), so that a sleeping window wakes for it.
//
// Time: the provider runs on the engine's unscaled clock, as a network does not stop when the game
// pauses; headless, that clock is stepped exactly with the frames.
//
// Lifetimes: construct it with the engine it draws into. Either may die first: ads that outlive the
// provider, and the frame hook it leaves in the engine, do nothing once it is gone.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/services/ads/AdCoverPause.h"
#include "platform/services/ads/AdsProvider.h"
#include "platform/services/ads/embedded/LocalAdsSettings.h"
#include "platform/services/ads/embedded/PlaceholderAds.h"

namespace engine {
class Engine;
}

namespace services {

class LocalAd;

class LocalAdsProvider final : public AdsProvider {
  public:
    explicit LocalAdsProvider(engine::Engine& engine, LocalAdsSettings settings = {});
    ~LocalAdsProvider() override;

    void Initialize(std::function<void()> onComplete) override;
    // Nothing to do on this device; kept for the interface.
    void SetiOSAppPauseOnBackground(bool) override {}
    std::unique_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string adUnitId) override;

    LocalAdsSettings& settings() { return settings_; }

    // Closes the interstitial on screen, as its close control does once the countdown is over (its
    // closed event follows in the frame); false when none is showing.
    bool CloseInterstitial();
    // Loads the newest banner again now, as the network refreshes a banner; false when there is none.
    bool RefreshBanner();

    // What the player sees, and what was asked for.
    bool BannerShowing() const;
    bool InterstitialShowing() const { return showing_ != 0; }
    int InterstitialsShown() const { return interstitialsShown_; }
    int LoadsRequested(AdKind kind) const;

  private:
    friend class LocalAd;

    struct Record {
        LocalAd* ad = nullptr;
        AdKind kind = AdKind::Banner;
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool loaded = false;
        bool visible = true;  // banners only: shown once loaded unless hidden
    };
    enum class Happening { LoadCompletes, Opens, Closes };
    struct Due {
        std::uint64_t ad = 0;
        Happening what = Happening::LoadCompletes;
        double at = 0;
        std::uint64_t order = 0;
    };

    // Makes the handle of a new record.
    template <class Ad>
    std::unique_ptr<Ad> Create(AdKind kind, std::string adUnitId, AdSize size, AdPosition position);

    // Called by the ads' handles.
    void Load(std::uint64_t id);
    bool IsLoaded(std::uint64_t id) const;
    void SetVisible(std::uint64_t id, bool visible);
    void ShowInterstitial(std::uint64_t id);
    void Forget(std::uint64_t id);

    // One frame: completes what is due, then brings the placeholders and the pause up to date.
    void Step(double now);
    void Schedule(std::uint64_t id, Happening what, double at);
    // The unscaled time of the next completion or event due or change of the interstitial's countdown;
    // infinity when none.
    double NextDue() const;
    void Deliver(const Due& due);
    void CompleteLoad(std::uint64_t id);
    std::optional<LoadAdError> Answer(const Record& record);
    void PressBanner();
    // The newest banner that is loaded and not hidden, or 0.
    std::uint64_t DisplayedBanner() const;
    void ShowPlaceholders();
    void FollowPause();
    Record* Find(std::uint64_t id);
    const Record* Find(std::uint64_t id) const;

    engine::Engine& engine_;
    LocalAdsSettings settings_;
    engine::RandomGenerator random_;
    std::shared_ptr<LocalAdsProvider*> self_;  // ads, buttons and the frame hook hold it weakly
    PlaceholderAds placeholders_;
    std::map<std::uint64_t, Record> records_;
    std::vector<Due> due_;
    std::vector<std::function<void()>> initialised_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    std::uint64_t showing_ = 0;  // the interstitial on screen, or 0
    double shownAt_ = 0;
    int interstitialsShown_ = 0;
    int bannerLoads_ = 0;
    int interstitialLoads_ = 0;
    AdCoverPause pause_;
};

}  // namespace services
