/*
 * Turns calls on ad handles into requests to the placement API, and its replies into ad events.
 * Banners, interstitials and the preroll take their ids from one counter, so an id alone says whom
 * a reply concerns, and a break for an interstitial carries that interstitial's id. Calls change
 * state at once, but answers wait in two queues that Step empties once a frame. The library's
 * state decides whether an interstitial load is answered, held back or failed, and breakId_ lets
 * only one break run at a time.
 */
#include "platform/services/ads/placement/AdPlacementProvider.h"

#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/services/ads/embedded/PlaceholderAds.h"
#include "platform/services/ads/placement/PlacementBannerView.h"
#include "platform/services/ads/placement/PlacementInterstitialAd.h"

namespace services {

namespace {
const LoadAdError kLibraryFailed{0, "The ad placement library did not load."};
const LoadAdError kNoFill{3, "No fill."};
const LoadAdError kNoBannerSlot{1, "Invalid request: the page names no banner slot."};

// The mobile networks' codes, so that a log reads alike on every platform: 0 internal error,
// 1 invalid request, 2 network error, 3 no fill.
int ErrorCode(AdBreakStatus status) {
    // Error, Other and anything else not listed count as an internal error, 0.
    switch (status) {
        case AdBreakStatus::NoAdPreloaded:
        case AdBreakStatus::FrequencyCapped:
            return 3;
        case AdBreakStatus::Timeout:
            return 2;
        case AdBreakStatus::NotReady:
        case AdBreakStatus::Ignored:
        case AdBreakStatus::Invalid:
            return 1;
        default:
            return 0;
    }
}

// A dismissed ad was still on screen, so BreakDone raises closed for it rather than
// failed-to-load.
bool AdShown(AdBreakStatus status) {
    return status == AdBreakStatus::Viewed || status == AdBreakStatus::Dismissed;
}

template <class Ad>
void RaiseFailed(Ad& ad, const LoadAdError& error) {
    AdFailedToLoadEventArgs args;
    args.loadError = error;
    ad.OnAdFailedToLoad.Raise(ad, args);
}
}  // namespace

AdPlacementProvider::AdPlacementProvider(engine::Engine& engine, std::unique_ptr<AdPlacementApi> api,
                                         AdPlacementSettings settings)
    : engine_(engine),
      api_(std::move(api)),
      settings_(std::move(settings)),
      self_(std::make_shared<AdPlacementProvider*>(this)) {
    // The hook may outlive the provider. It holds only a weak pointer to self_, so once the
    // provider is gone the lock fails and the hook does nothing.
    engine.AddFrameHook([weak = std::weak_ptr<AdPlacementProvider*>(self_)] {
        if (std::shared_ptr<AdPlacementProvider*> alive = weak.lock()) (*alive)->Step();
    });
}

AdPlacementProvider::~AdPlacementProvider() = default;

// The callback is kept until Complete runs: here if the library is ready and no preroll is
// outstanding, otherwise from LibraryAnswered or, with a preroll under way, from BreakDone.
void AdPlacementProvider::Initialize(std::function<void()> onComplete) {
    if (onComplete) initialised_.push_back(std::move(onComplete));
    Configure();
    if (settings_.preroll && !prerollAsked_ && library_ != Library::Failed) {
        prerollAsked_ = true;
        // Held in both fields: breakId_ keeps other breaks out while the preroll runs, and
        // prerollId_ lets BreakDone tell it from an interstitial's break.
        prerollId_ = breakId_ = nextId_++;
        api_->Break(prerollId_, AdBreakType::Preroll, "preroll");
    }
    if (library_ == Library::Ready && prerollId_ == 0) Complete();
}

void AdPlacementProvider::Configure() {
    // Leaving Unasked before the API is called makes each later call return here, so the library
    // is configured once however many ads ask for it.
    if (library_ != Library::Unasked) return;
    library_ = Library::Loading;
    api_->Configure();
}

// The unit id and position are ignored: the slot comes from the settings and goes along the
// bottom. The map keeps a plain pointer to an ad the caller owns, so the entry must be removed
// through Forget before the ad dies.
std::unique_ptr<BannerView> AdPlacementProvider::CreateBannerView(std::string, AdSize size, AdPosition) {
    const int id = nextId_++;
    auto ad = std::make_unique<PlacementBannerView>(self_, id);
    banners_.emplace(id, Banner{ad.get(), BannerHeight(size), false});
    return ad;
}

std::unique_ptr<InterstitialAd> AdPlacementProvider::CreateInterstitialAd(std::string adUnitId) {
    const int id = nextId_++;
    auto ad = std::make_unique<PlacementInterstitialAd>(self_, id);
    // The unit id becomes the placement name that ShowInterstitial passes to the API.
    interstitials_.emplace(id, Interstitial{ad.get(), std::move(adUnitId), false, false});
    return ad;
}

int AdPlacementProvider::BannerHeight(AdSize size) const {
    const engine::Screen& screen = engine_.screen();
    if (size.smart)
        return static_cast<int>(std::lround(PlaceholderAds::SmartBannerHeight(screen.height, screen.dpi)));
    const float density = std::isfinite(screen.dpi) && screen.dpi > 0 ? screen.dpi / 160.0f : 1.0f;
    // Only the height is needed, as BannerSlot has no banner width. A height of 50 at 240 dpi has
    // density 1.5 and gives 75 pixels.
    return static_cast<int>(std::lround(static_cast<float>(size.height) * density));
}

void AdPlacementProvider::Reply(const AdPlacementReply& reply) {
    replies_.push_back(reply);
    engine_.wakeUp().Raise();
}

// After Configure the library is loading, ready or failed. While it loads, only a flag is set, and
// LibraryAnswered answers later; otherwise the answer is queued for Step, so the caller never gets
// an event from within its own call.
void AdPlacementProvider::LoadInterstitial(int id) {
    auto it = interstitials_.find(id);
    if (it == interstitials_.end()) return;
    it->second.loaded = false;
    Configure();
    if (library_ == Library::Loading) {
        it->second.loadPending = true;
        return;
    }
    ownAnswers_.push_back(OwnAnswer{
        id, library_ == Library::Ready ? std::nullopt : std::optional<LoadAdError>(kLibraryFailed)});
    engine_.wakeUp().Raise();
}

bool AdPlacementProvider::IsLoaded(int id) const {
    auto it = interstitials_.find(id);
    return it != interstitials_.end() && it->second.loaded;
}

void AdPlacementProvider::ShowInterstitial(int id, AdMoment moment) {
    auto it = interstitials_.find(id);
    if (it == interstitials_.end() || !it->second.loaded) {
        engine_.log().Warning("Ads: an interstitial that has not loaded cannot be shown");
        return;
    }
    if (breakId_ != 0) {
        engine_.log().Warning("Ads: another ad break is under way");
        return;
    }
    // One load pays for one show, so the ad must be loaded again afterwards. The refusals above
    // return before this line, so an ad turned away by another break stays loaded.
    it->second.loaded = false;
    breakId_ = id;
    api_->Break(id, moment == AdMoment::NewGame ? AdBreakType::Start : AdBreakType::Next, it->second.name);
}

void AdPlacementProvider::LoadBanner(int id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    // Both failures are known without asking the network, so they go through the provider's own
    // queue. A missing slot is reported ahead of a failed library.
    if (settings_.bannerSlot.empty() || library_ == Library::Failed) {
        ownAnswers_.push_back(OwnAnswer{id, settings_.bannerSlot.empty() ? kNoBannerSlot : kLibraryFailed});
        engine_.wakeUp().Raise();
        return;
    }
    // A second load asks the network again in a fresh slot.
    if (it->second.placed) api_->RemoveBanner(id);
    // Says that a slot was asked for, not that it filled; ShowBanner and Forget use it to know
    // whether the API has anything under this id.
    it->second.placed = true;
    const engine::Screen& screen = engine_.screen();
    api_->PlaceBanner(id, BannerSlot{settings_.bannerSlot, it->second.height, screen.width, screen.height});
}

void AdPlacementProvider::ShowBanner(int id, bool shown) {
    auto it = banners_.find(id);
    if (it != banners_.end() && it->second.placed) api_->ShowBanner(id, shown);
}

// Queued API replies need no clearing: ids are not reused, so their lookups simply find nothing.
// breakId_ is left alone too, so a break under way keeps others out until its BreakDone arrives.
void AdPlacementProvider::Forget(int id) {
    if (auto it = banners_.find(id); it != banners_.end()) {
        if (it->second.placed) api_->RemoveBanner(id);
        banners_.erase(it);
    }
    interstitials_.erase(id);
    std::erase_if(ownAnswers_, [id](const OwnAnswer& a) { return a.id == id; });
}

void AdPlacementProvider::Step() {
    // Taken out first: a handler may load again, and its answer belongs to a later frame.
    std::vector<OwnAnswer> answers = std::exchange(ownAnswers_, {});
    for (OwnAnswer& a : answers) Answer(a.id, std::move(a.error));
    std::vector<AdPlacementReply> replies = std::exchange(replies_, {});
    for (const AdPlacementReply& reply : replies) Handle(reply);
    // Runs after the replies so that it sees the frame's final state: if a break starts and ends
    // within one batch, covered_ is already false here.
    pause_.Follow(covered_, engine_.time().timeScale);
}

void AdPlacementProvider::Handle(const AdPlacementReply& reply) {
    using Kind = AdPlacementReply::Kind;
    switch (reply.kind) {
        case Kind::Ready:
        case Kind::LibraryFailed:
            LibraryAnswered(reply.kind == Kind::Ready);
            break;
        case Kind::BreakStarted:
            BreakStarted(reply.id);
            break;
        case Kind::BreakEnded:
            // Only uncovers the game. The ad's closing event waits for BreakDone, which carries
            // the status needed to choose between closed and failed.
            if (reply.id == breakId_) covered_ = false;
            break;
        case Kind::BreakDone:
            BreakDone(reply.id, reply.status);
            break;
        default:
            BannerAnswered(reply.id, reply);
            break;
    }
}

void AdPlacementProvider::LibraryAnswered(bool ready) {
    // Only the first answer counts; a repeated one finds the library already Ready or Failed.
    if (library_ != Library::Loading) return;
    library_ = ready ? Library::Ready : Library::Failed;
    if (!ready) {
        engine_.log().Warning("Ads: the ad placement library did not load; no ad is shown");
        // The preroll asked for will never end.
        if (breakId_ == prerollId_) breakId_ = 0;
        Complete();
    } else if (!prerollAsked_ || prerollId_ == 0) {
        Complete();
    }
    // The ids are gathered before any event is raised, because a handler may create or destroy ads
    // and so change the map during the loop.
    std::vector<int> waiting;
    for (auto& [id, i] : interstitials_)
        if (std::exchange(i.loadPending, false)) waiting.push_back(id);
    for (int id : waiting) Answer(id, ready ? std::nullopt : std::optional<LoadAdError>(kLibraryFailed));
}

void AdPlacementProvider::BreakStarted(int id) {
    if (id != breakId_) return;
    covered_ = true;
    // Applied now rather than at the end of Step, so the clock is already stopped when the opening
    // handlers run.
    pause_.Follow(true, engine_.time().timeScale);
    if (auto it = interstitials_.find(id); it != interstitials_.end())
        it->second.ad->OnAdOpening.Raise(*it->second.ad, AdEventArgs());
}

void AdPlacementProvider::BreakDone(int id, AdBreakStatus status) {
    if (id != breakId_) return;
    // Cleared before any event or callback, so a handler may start the next break straight away.
    breakId_ = 0;
    covered_ = false;
    if (id == prerollId_) {
        prerollId_ = 0;
        Complete();
        return;
    }
    auto it = interstitials_.find(id);
    if (it == interstitials_.end()) return;
    PlacementInterstitialAd& ad = *it->second.ad;
    if (AdShown(status))
        ad.OnAdClosed.Raise(ad, AdEventArgs());
    else
        RaiseFailed(ad, LoadAdError{ErrorCode(status), std::string(AdBreakStatusName(status))});
}

void AdPlacementProvider::BannerAnswered(int id, const AdPlacementReply& reply) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    PlacementBannerView& ad = *it->second.ad;
    switch (reply.kind) {
        case AdPlacementReply::Kind::BannerFilled:
            ad.OnAdLoaded.Raise(ad, AdEventArgs());
            break;
        case AdPlacementReply::Kind::BannerUnfilled:
            RaiseFailed(ad, kNoFill);
            break;
        case AdPlacementReply::Kind::BannerOpened:
            ad.OnAdOpening.Raise(ad, AdEventArgs());
            break;
        // Handle sends only the four banner kinds here, so this is BannerClosed.
        default:
            ad.OnAdClosed.Raise(ad, AdEventArgs());
            break;
    }
}

// Serves loads answered without a reply of their own. A banner is told only of errors, because its
// success comes as BannerFilled.
void AdPlacementProvider::Answer(int id, std::optional<LoadAdError> error) {
    if (auto it = interstitials_.find(id); it != interstitials_.end()) {
        PlacementInterstitialAd& ad = *it->second.ad;
        // Set before the event, so a handler that shows the ad at once finds it loaded.
        it->second.loaded = !error;
        if (error)
            RaiseFailed(ad, *error);
        else
            ad.OnAdLoaded.Raise(ad, AdEventArgs());
    } else if (auto b = banners_.find(id); b != banners_.end() && error) {
        RaiseFailed(*b->second.ad, *error);
    }
}

void AdPlacementProvider::Complete() {
    // The list is emptied first, so each callback runs once, and one that calls Initialize again
    // adds to a fresh list.
    std::vector<std::function<void()>> callbacks = std::exchange(initialised_, {});
    for (auto& callback : callbacks) callback();
}

}  // namespace services
