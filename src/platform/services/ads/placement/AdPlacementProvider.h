#pragma once
// The ads provider over the web's ad placement API for games. The API has no interstitial to load and
// then show: the page asks for a break and the network shows an ad if it has one. So an interstitial
// counts as loaded once the API is ready, and showing it asks for a break ("start" at a new game,
// "next" after a win); an ad that shows raises opening, then closed when the player closes it, and a
// break that shows none raises failed-to-load with the API's reason, as a load that found no fill.
// A "preroll" break comes first, once; Initialize completes when it is over. Banners are slots at the
// bottom of the page, loaded when they fill.
//
// The API answers through Reply; the answers, and everything they raise, are handled in the next
// frame, so an ad's events never run inside the call that asked. While an ad covers the page the game
// clock stands still.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads/AdCoverPause.h"
#include "platform/services/ads/AdsProvider.h"
#include "platform/services/ads/LoadAdError.h"
#include "platform/services/ads/placement/AdPlacementApi.h"
#include "platform/services/ads/placement/AdPlacementSettings.h"

namespace engine {
class Engine;
}

namespace services {

class PlacementAd;
class PlacementBannerView;
class PlacementInterstitialAd;

class AdPlacementProvider final : public AdsProvider {
  public:
    AdPlacementProvider(engine::Engine& engine, std::unique_ptr<AdPlacementApi> api,
                        AdPlacementSettings settings);
    ~AdPlacementProvider() override;

    void Initialize(std::function<void()> onComplete) override;
    // Nothing to do in a browser; kept for the interface.
    void SetiOSAppPauseOnBackground(bool) override {}
    std::unique_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string adUnitId) override;

    // An answer of the API, on the main thread at any time; handled in the next frame.
    void Reply(const AdPlacementReply& reply);

    // True while an ad of a break covers the page.
    bool Covered() const { return covered_; }

  private:
    friend class PlacementAd;
    friend class PlacementBannerView;
    friend class PlacementInterstitialAd;

    enum class Library { Unasked, Loading, Ready, Failed };
    struct Interstitial {
        PlacementInterstitialAd* ad = nullptr;
        std::string name;
        bool loadPending = false;  // asked for before the API was ready
        bool loaded = false;
    };
    struct Banner {
        PlacementBannerView* ad = nullptr;
        int height = 0;  // screen pixels
        bool placed = false;
    };
    // A load answered by this provider itself, raised in the next frame like the API's answers.
    struct OwnAnswer {
        int id = 0;
        std::optional<LoadAdError> error;  // none: loaded
    };

    // Called by the ads' handles.
    void LoadInterstitial(int id);
    bool IsLoaded(int id) const;
    void ShowInterstitial(int id, AdMoment moment);
    void LoadBanner(int id);
    void ShowBanner(int id, bool shown);
    void Forget(int id);

    void Configure();
    void Step();
    void Handle(const AdPlacementReply& reply);
    void LibraryAnswered(bool ready);
    void BreakStarted(int id);
    void BreakDone(int id, AdBreakStatus status);
    void BannerAnswered(int id, const AdPlacementReply& reply);
    void Answer(int id, std::optional<LoadAdError> error);
    void Complete();
    int BannerHeight(AdSize size) const;

    engine::Engine& engine_;
    std::unique_ptr<AdPlacementApi> api_;
    AdPlacementSettings settings_;
    std::shared_ptr<AdPlacementProvider*> self_;  // the ads and the frame hook hold it weakly
    Library library_ = Library::Unasked;
    std::map<int, Interstitial> interstitials_;
    std::map<int, Banner> banners_;
    std::vector<AdPlacementReply> replies_;
    std::vector<OwnAnswer> ownAnswers_;
    std::vector<std::function<void()>> initialised_;
    int nextId_ = 1;
    int breakId_ = 0;  // the break under way, or 0
    int prerollId_ = 0;
    bool prerollAsked_ = false;
    bool covered_ = false;
    AdCoverPause pause_;
};

}  // namespace services
