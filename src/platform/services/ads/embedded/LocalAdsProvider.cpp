/*
 * Plays the ad network with a queue of timed happenings. Calls from the handles change a record or
 * queue a Due; they raise no event themselves. Step, run by the frame hook, moves the clock,
 * delivers what is due, then redraws the placeholders and sets the pause. Handlers run inside Step
 * and may load, show or destroy ads, so the queue and the records can change under it. NextDue
 * tells the engine when Step next has work.
 */
#include "platform/services/ads/embedded/LocalAdsProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/services/ads/embedded/LocalBannerView.h"
#include "platform/services/ads/embedded/LocalInterstitialAd.h"

namespace services {

namespace {
// The unscaled clock is kept in single precision; this is far below one frame.
constexpr double kTimeEpsilon = 1e-4;

const LoadAdError kNoFill{3, "No fill."};
const LoadAdError kNoAdUnit{1, "Invalid request: the ad unit id is empty."};

// Holds the provider weakly: a shared pointer here would keep the cell alive after the provider's
// end, and the call would follow a dangling address.
template <class Callable>
std::function<void()> WhileAlive(const std::shared_ptr<LocalAdsProvider*>& self, Callable call) {
    return [weak = std::weak_ptr<LocalAdsProvider*>(self), call] {
        if (std::shared_ptr<LocalAdsProvider*> alive = weak.lock()) call(**alive);
    };
}
}  // namespace

// self_ is declared before placeholders_ and must stay so, because the button callbacks take their
// weak pointer from it while the members are being built.
LocalAdsProvider::LocalAdsProvider(engine::Engine& engine, LocalAdsSettings settings)
    : engine_(engine),
      settings_(settings),
      random_(engine.random().NewGenerator("ads")),
      self_(std::make_shared<LocalAdsProvider*>(this)),
      placeholders_(engine, WhileAlive(self_, [](LocalAdsProvider& p) { p.PressBanner(); }),
                    WhileAlive(self_, [](LocalAdsProvider& p) { p.CloseInterstitial(); })) {
    engine.AddFrameHook(
        WhileAlive(self_, [](LocalAdsProvider& p) { p.Step(p.engine_.time().unscaledTime()); }));
    // Answers infinity once the provider is gone, so the source left in the engine asks for no
    // wake.
    engine.AddDueTime([weak = std::weak_ptr<LocalAdsProvider*>(self_)] {
        std::shared_ptr<LocalAdsProvider*> alive = weak.lock();
        return alive ? (*alive)->NextDue() : std::numeric_limits<double>::infinity();
    });
}

LocalAdsProvider::~LocalAdsProvider() = default;

void LocalAdsProvider::Initialize(std::function<void()> onComplete) {
    if (onComplete) initialised_.push_back(std::move(onComplete));
}

// Ids start at 1, which leaves 0 to mean "no ad". The record points at a handle the caller owns;
// the handle's destructor removes the record through Forget, so the pointer does not outlive it.
template <class Ad>
std::unique_ptr<Ad> LocalAdsProvider::Create(AdKind kind, std::string adUnitId, AdSize size,
                                             AdPosition position) {
    std::uint64_t id = nextId_++;
    auto ad = std::make_unique<Ad>(*this, id);
    records_.emplace(id, Record{ad.get(), kind, std::move(adUnitId), size, position});
    return ad;
}

std::unique_ptr<BannerView> LocalAdsProvider::CreateBannerView(std::string adUnitId, AdSize size,
                                                               AdPosition position) {
    return Create<LocalBannerView>(AdKind::Banner, std::move(adUnitId), size, position);
}

std::unique_ptr<InterstitialAd> LocalAdsProvider::CreateInterstitialAd(std::string adUnitId) {
    return Create<LocalInterstitialAd>(AdKind::Interstitial, std::move(adUnitId), AdSize(),
                                       AdPosition::Bottom);
}

LocalAdsProvider::Record* LocalAdsProvider::Find(std::uint64_t id) {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

const LocalAdsProvider::Record* LocalAdsProvider::Find(std::uint64_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

void LocalAdsProvider::Schedule(std::uint64_t id, Happening what, double at) {
    due_.push_back(Due{id, what, at, nextOrder_++});
}

void LocalAdsProvider::Load(std::uint64_t id) {
    Record* record = Find(id);
    if (!record) return;
    ++(record->kind == AdKind::Banner ? bannerLoads_ : interstitialLoads_);
    // A new load replaces one still on its way (and a banner's next refresh).
    std::erase_if(due_, [id](const Due& d) { return d.ad == id && d.what == Happening::LoadCompletes; });
    // now_ is the time of the last Step: with a delay of 0.5, a load asked for at 10.0 is due at
    // 10.5. A negative delay counts as 0.
    Schedule(id, Happening::LoadCompletes, now_ + std::max(0.0, settings_.loadSeconds));
}

bool LocalAdsProvider::RefreshBanner() {
    std::uint64_t newest = 0;
    // The map is ordered by id, so the last banner met is the newest, hidden or not.
    for (const auto& [id, record] : records_)
        if (record.kind == AdKind::Banner) newest = id;
    if (newest == 0) return false;
    Load(newest);
    return true;
}

bool LocalAdsProvider::IsLoaded(std::uint64_t id) const {
    const Record* record = Find(id);
    return record && record->loaded;
}

void LocalAdsProvider::SetVisible(std::uint64_t id, bool visible) {
    if (Record* record = Find(id)) record->visible = visible;
}

void LocalAdsProvider::ShowInterstitial(std::uint64_t id) {
    Record* record = Find(id);
    if (!record) return;
    if (!record->loaded) {
        engine_.log().Warning("Local ads: an interstitial that has not loaded cannot be shown");
        return;
    }
    if (showing_ != 0) {
        engine_.log().Warning("Local ads: another interstitial is on the screen");
        return;
    }
    // The fill is spent by the show, so another show needs another load. The screen counts as
    // covered from here, while the opening event waits for a Step.
    record->loaded = false;
    showing_ = id;
    shownAt_ = now_;
    ++interstitialsShown_;
    Schedule(id, Happening::Opens, now_);
}

// Clears showing_ at once, so a second call returns false and queues no second closed event.
bool LocalAdsProvider::CloseInterstitial() {
    if (showing_ == 0) return false;
    Schedule(showing_, Happening::Closes, now_);
    showing_ = 0;
    return true;
}

void LocalAdsProvider::Forget(std::uint64_t id) {
    records_.erase(id);
    // Drops the ad's queued happenings too, so that NextDue does not wake the engine for them.
    std::erase_if(due_, [id](const Due& d) { return d.ad == id; });
    if (showing_ == id) showing_ = 0;  // a destroyed interstitial leaves the screen without a closed event
}

void LocalAdsProvider::PressBanner() {
    std::uint64_t banner = DisplayedBanner();
    if (banner == 0) return;
    // Nothing opens outside the game: the player is back at once.
    Schedule(banner, Happening::Opens, now_);
    // Both carry the same time; the lower order number delivers the opening first.
    Schedule(banner, Happening::Closes, now_);
}

void LocalAdsProvider::Step(double now) {
    now_ = now;
    // Swapped out first, so a callback that calls Initialize again fills the emptied list for the
    // next frame instead of growing the one being walked.
    std::vector<std::function<void()>> initialised;
    initialised.swap(initialised_);
    for (auto& done : initialised) done();
    // Only what was scheduled before this step is delivered now, so that a handler that asks again at
    // once is answered in a later frame, never in a loop within this one.
    const std::uint64_t horizon = nextOrder_;
    // Scans afresh each round, since a handler may have changed the queue. Earliest time goes
    // first, then lowest order. With the epsilon, something due at 10.5 is delivered at 10.49995.
    for (;;) {
        auto next = due_.end();
        for (auto it = due_.begin(); it != due_.end(); ++it)
            if (it->order < horizon && it->at <= now_ + kTimeEpsilon &&
                (next == due_.end() || it->at < next->at || (it->at == next->at && it->order < next->order)))
                next = it;
        if (next == due_.end()) break;
        // Copied and erased before delivery, as a handler that schedules or forgets would
        // invalidate the iterator.
        Due due = *next;
        due_.erase(next);
        Deliver(due);
    }
    // After the events, so an interstitial shown by a handler covers the screen and stops the
    // clock in this frame.
    ShowPlaceholders();
    FollowPause();
}

double LocalAdsProvider::NextDue() const {
    double next = initialised_.empty() ? std::numeric_limits<double>::infinity() : now_;
    for (const Due& due : due_) next = std::min(next, due.at);
    if (showing_ != 0) {
        // The countdown on the interstitial shows whole seconds: due when the next one begins.
        const double left = settings_.closeDelaySeconds - (now_ - shownAt_);
        // Shown at 10 with a delay of 3, at 10.4 there is 2.6 left, displayed as 3; the next wake
        // is 10.4 + 2.6 - 2, or 11, plus the epsilon to land past the change.
        if (left > 0) next = std::min(next, now_ + left - (std::ceil(left) - 1) + kTimeEpsilon);
    }
    return next;
}

void LocalAdsProvider::Deliver(const Due& due) {
    Record* record = Find(due.ad);
    if (!record) return;
    // A handler may destroy the ad and its record, so nothing here reads the record after Raise.
    switch (due.what) {
        case Happening::LoadCompletes:
            CompleteLoad(due.ad);
            break;
        case Happening::Opens:
            record->ad->Raise(LocalAdEvent::Opening, std::nullopt);
            break;
        case Happening::Closes:
            record->ad->Raise(LocalAdEvent::Closed, std::nullopt);
            break;
    }
}

// An empty unit id fails whatever the settings say. A random number is drawn only for ByFillRate:
// at a rate of 0.25, a draw of 0.1 fills and 0.25 does not.
std::optional<LoadAdError> LocalAdsProvider::Answer(const Record& record) {
    if (record.adUnitId.empty()) return kNoAdUnit;
    LoadAnswer answer = record.kind == AdKind::Banner ? settings_.bannerAnswer : settings_.interstitialAnswer;
    bool fill = answer == LoadAnswer::Fill ||
                (answer == LoadAnswer::ByFillRate && random_.Value() < settings_.fillRate);
    if (fill) return std::nullopt;
    return kNoFill;
}

void LocalAdsProvider::CompleteLoad(std::uint64_t id) {
    // Deliver has just found this record, so the lookup cannot give null.
    Record& record = *Find(id);
    std::optional<LoadAdError> error = Answer(record);
    // A failed load leaves what was loaded before: a banner keeps showing its last ad.
    if (!error) {
        record.loaded = true;
        if (record.kind == AdKind::Banner && settings_.bannerRefreshSeconds > 0)
            Schedule(id, Happening::LoadCompletes, now_ + settings_.bannerRefreshSeconds);
    }
    // Raised last, because a handler may destroy the record, and because one that loads again must
    // find the refresh already queued to replace it.
    record.ad->Raise(error ? LocalAdEvent::FailedToLoad : LocalAdEvent::Loaded, error);
}

std::uint64_t LocalAdsProvider::DisplayedBanner() const {
    std::uint64_t shown = 0;
    for (const auto& [id, record] : records_)
        if (record.kind == AdKind::Banner && record.loaded && record.visible) shown = id;
    return shown;
}

bool LocalAdsProvider::BannerShowing() const { return DisplayedBanner() != 0; }

int LocalAdsProvider::LoadsRequested(AdKind kind) const {
    return kind == AdKind::Banner ? bannerLoads_ : interstitialLoads_;
}

void LocalAdsProvider::ShowPlaceholders() {
    // With no banner to display the id is 0, which no record has, so Find gives null.
    const Record* banner = Find(DisplayedBanner());
    placeholders_.ShowBanner(banner != nullptr, banner ? banner->size : AdSize{},
                             banner ? banner->position : AdPosition::Bottom);
    std::optional<double> closableIn;
    // Goes below zero once the countdown is over: 3 - (14 - 10) is -1. An empty value means no
    // interstitial.
    if (showing_ != 0) closableIn = settings_.closeDelaySeconds - (now_ - shownAt_);
    placeholders_.ShowInterstitial(closableIn);
}

// Switching the setting off during an ad also ends the pause at the next Step.
void LocalAdsProvider::FollowPause() {
    pause_.Follow(showing_ != 0 && settings_.pauseGameWhileShowing, engine_.time().timeScale);
}

}  // namespace services
