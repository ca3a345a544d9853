/*
 * Runs the game's banner and interstitials from one kept component. Awake settles which instance
 * is kept, finds the scene objects and lays out the ad area; Start then sets up the provider and
 * sends the first banner and interstitial requests. The provider answers through subscribed
 * events: the first banner load switches the ad area on and reveals the banner a little later,
 * while a failed interstitial goes to a delayed retry. Asks that find no interstitial loaded share
 * that retry through the IsInvoked flag.
 */
#include "ads/AdManager.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kRetrySeconds = 50;
constexpr float kBannerRevealSeconds = 2.5f;
constexpr const char* kNotReady = "Interstitial is not ready yet";

// The height that reserves room for the banner: a base height chosen by the screen's height in inches
// (not a number, as with no density reported, counts as short), in pixels of this density, plus a margin.
float BannerAreaHeight(float screenHeight, float dpi) {
    // For 1920 pixels at 320 dpi this is 6 inches, so the base is 90 and the result 90 * 2 + 7 =
    // 187; 1280 pixels at the same density are 4 inches and give 50 * 2 + 7 = 107.
    float inches = screenHeight / dpi;
    float base = inches >= 4.5f ? 90.0f : (inches > 2.5f ? 50.0f : 32.0f);
    return base * (dpi / 160) + 7;
}

// The thickness of the line over the ad area: 10 pixels on a 2280-pixel-high screen.
float LineThickness(float screenHeight) { return screenHeight * 10 / 2280; }

// Turns a member function into a callable for Subscribe. It holds the manager as a plain pointer,
// so it must not be called once the manager is gone.
template <class Sender, class Args>
auto Handler(AdManager* self, void (AdManager::*handle)(Sender&, const Args&)) {
    return [self, handle](Sender& sender, const Args& args) { (self->*handle)(sender, args); };
}

// Subscribes the four handlers of an ad, in the order loaded, failed to load, opening, closed.
template <class Ad>
void Listen(Ad& ad, AdManager* self, void (AdManager::*loaded)(Ad&, const services::AdEventArgs&),
            void (AdManager::*failed)(Ad&, const services::AdFailedToLoadEventArgs&),
            void (AdManager::*opening)(Ad&, const services::AdEventArgs&),
            void (AdManager::*closed)(Ad&, const services::AdEventArgs&)) {
    ad.OnAdLoaded.Subscribe(Handler(self, loaded));
    ad.OnAdFailedToLoad.Subscribe(Handler(self, failed));
    ad.OnAdOpening.Subscribe(Handler(self, opening));
    ad.OnAdClosed.Subscribe(Handler(self, closed));
}

std::string ErrorText(const services::AdFailedToLoadEventArgs& args) {
    return args.loadError ? args.loadError->message : std::string();
}
}  // namespace

// Written out because the unique_ptr members rule out a default copy. The private flags are left
// at their initial false, so a copy has no retry pending and its first banner load still to
// handle.
AdManager::AdManager(const AdManager& other)
    : Behaviour(other),
      adCounter(other.adCounter),
      IsBanner(other.IsBanner),
      adsProvider(other.adsProvider),
      adUnitIds(other.adUnitIds) {}

void AdManager::Awake() {
    if (!MyAdmobObj) {
        MyAdmobObj = this;
        scene().DontDestroyOnLoad(gameObject());
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error("Yüklendi");
        AdsCanvas = FindAdObject("AdsCanvas");
        FullBGr = FindAdObject("FullAdsBg");
        LayOutAdArea();
    } else if (MyAdmobObj != this) {
        // A later copy goes without looking anything up or touching the layout, which belongs to
        // the kept instance.
        scene().Destroy(gameObject());
    }
}

void AdManager::Start() {
    if (!HasProvider()) return;
    adsProvider->SetiOSAppPauseOnBackground(true);
    // The callback is empty: the two requests below follow directly and do not wait for it.
    adsProvider->Initialize([] {});
    RequestBanner();
    RequestInterstitial();
}

void AdManager::OnDestroy() {
    // A copy that removes itself also comes through here; without the test it would clear the
    // reference to the kept instance.
    if (MyAdmobObj == this) MyAdmobObj = nullptr;
}

bool AdManager::HasProvider() const {
    if (adsProvider) return true;
    log().Error("AdManager has no ads provider: no ad is requested");
    return false;
}

engine::GameObject* AdManager::FindAdObject(std::string_view name) const {
    // The ad area may start switched off, so inactive objects count.
    engine::GameObject* found = scene().FindIncludingInactive(name);
    // A missing object is logged and returned as null, so callers have to test the result.
    if (!found) log().Error("AdManager: the scene has no object named \"" + std::string(name) + "\"");
    return found;
}

engine::RectTransform* AdManager::FindAdLayout(std::string_view name) const {
    engine::GameObject* object = FindAdObject(name);
    if (!object) return nullptr;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) log().Error("AdManager: \"" + std::string(name) + "\" has no RectTransform to lay out");
    return rect;
}

void AdManager::LayOutAdArea() {
    const engine::Screen& screen = engine().screen();
    const float h = static_cast<float>(screen.height);
    if (engine::RectTransform* banner = FindAdLayout("MyAdsBaner"))
        banner->sizeDelta = {0, BannerAreaHeight(h, screen.dpi)};

    const float t = LineThickness(h);
    // Both objects are looked up before the early return, so each missing one gets its own log
    // line.
    engine::RectTransform* line = FindAdLayout("AdsLine");
    engine::RectTransform* lineColour = FindAdLayout("AdsLineColor");
    if (!line) return;  // the colour's width comes from the line
    // The width is kept and only the height changes; the line is also raised to y = t, its own
    // thickness.
    const float w = line->sizeDelta.x;
    line->anchoredPosition = {line->anchoredPosition.x, t};
    line->sizeDelta = {w, t};
    if (lineColour) lineColour->sizeDelta = {w, t};
}

services::AdRequest AdManager::CreateAdRequest() const { return services::AdRequest::Builder().Build(); }

void AdManager::RequestBanner() {
    if (!HasProvider()) return;
    // The assignment below frees the old view only after the new one has been created, so the old
    // one is destroyed explicitly first.
    if (bannerView) bannerView->Destroy();
    bannerView = adsProvider->CreateBannerView(adUnitIds.banner, services::AdSize::SmartBanner(),
                                               services::AdPosition::Bottom);
    HasCreateBannerView = true;
    // The handlers are subscribed before LoadAd, so an answer that comes at once is not missed.
    Listen(*bannerView, this, &AdManager::HandleAdLoaded, &AdManager::HandleAdFailedToLoad,
           &AdManager::HandleAdOpened, &AdManager::HandleAdClosed);
    bannerView->LoadAd(CreateAdRequest());
}

void AdManager::RequestInterstitial() {
    // Cleared even when there is no provider: the delayed call has run by then, and a flag left
    // set would block later retries.
    IsInvoked = false;
    if (!HasProvider()) return;
    if (interstitial) interstitial->Destroy();
    interstitial = adsProvider->CreateInterstitialAd(adUnitIds.interstitial);
    Listen(*interstitial, this, &AdManager::HandleInterstitialLoaded,
           &AdManager::HandleInterstitialFailedToLoad, &AdManager::HandleInterstitialOpened,
           &AdManager::HandleInterstitialClosed);
    interstitial->LoadAd(CreateAdRequest());
}

void AdManager::RequestInterstitialLater() {
    // Asks made while a request is pending are dropped and do not extend the wait: after a failure
    // at 0 seconds and an ask at 20, one request follows at 50.
    if (IsInvoked) return;
    IsInvoked = true;
    Invoke("RequestInterstitial", kRetrySeconds, [this] { RequestInterstitial(); });
}

// The callers differ in the log level for a missing ad and in the moment passed to ShowAt; the
// fallback to a delayed request is the same.
void AdManager::ShowOrRequestLater(engine::LogLevel notReadyLevel, services::AdMoment moment) {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->ShowAt(moment);
        return;
    }
    log().Write(notReadyLevel, kNotReady);
    RequestInterstitialLater();
}

void AdManager::ShowInterstitial() {
    // The low two bits are zero at 0, 4, 8 and so on, so 4 goes on and 5 (5 & 3 = 1) returns. A
    // direct call before anything was counted passes too.
    if ((adCounter & 3) != 0) return;
    ShowOrRequestLater(engine::LogLevel::Error, services::AdMoment::NewGame);
}

void AdManager::ShowInterstitialForce() {
    ShowOrRequestLater(engine::LogLevel::Info, services::AdMoment::AfterWin);
}

void AdManager::GecisReklamiCikarma() {
    // Counting comes first: from 0, the first three calls give 1, 2 and 3 and show nothing, and
    // the fourth asks for the ad. The other order would ask on the very first.
    ++adCounter;
    ShowInterstitial();
}

void AdManager::myshowinter() {
    if (!(interstitial && interstitial->IsLoaded())) RequestInterstitial();
}

void AdManager::SetAdCanvas(bool V) {
    if (!AdsCanvas) {
        log().Error("AdManager: there is no ad area to switch");
        return;
    }
    AdsCanvas->SetActive(V);
    // IsBanner starts as "Admob", so unless it is set to "Google" only the ad area is switched and
    // the banner view is left as it is.
    if (IsBanner == "Google" && HasCreateBannerView && bannerView) {
        if (V)
            bannerView->Show();
        else
            bannerView->Hide();
    }
}

void AdManager::ShowBaner() {
    // This also runs from the delay started in HandleAdLoaded, and the ad area may have been
    // switched off in the meantime.
    if (AdsCanvas && AdsCanvas->activeSelf() && bannerView) bannerView->Show();
}

void AdManager::HandleAdLoaded(services::BannerView&, const services::AdEventArgs& args) {
    log().Info("HandleAdLoaded event received");
    // Later loads, such as a refresh, stop here, so they do not switch on an ad area that was
    // turned off since.
    if (MyOnSAdsShow) return;
    // Failure arguments leave the flag unset, so the next real load still counts as the first.
    if (dynamic_cast<const services::AdFailedToLoadEventArgs*>(&args)) return;
    MyOnSAdsShow = true;
    // The ad area comes first; the banner follows once the area has been on screen for a moment.
    if (bannerView) bannerView->Hide();
    if (AdsCanvas) AdsCanvas->SetActive(true);
    Invoke("ShowBaner", kBannerRevealSeconds, [this] { ShowBaner(); });
}

void AdManager::HandleAdFailedToLoad(services::BannerView&, const services::AdFailedToLoadEventArgs& args) {
    log().Info("HandleFailedToReceiveAd event received with message: " + ErrorText(args));
}

void AdManager::HandleAdOpened(services::BannerView&, const services::AdEventArgs&) {
    log().Info("HandleAdOpened event received");
}

void AdManager::HandleAdClosed(services::BannerView&, const services::AdEventArgs&) {
    log().Info("HandleAdClosed event received");
}

void AdManager::HandleInterstitialLoaded(services::InterstitialAd&, const services::AdEventArgs&) {
    log().Info("HandleInterstitialLoaded event received");
}

void AdManager::HandleInterstitialFailedToLoad(services::InterstitialAd&,
                                               const services::AdFailedToLoadEventArgs& args) {
    log().Info("HandleInterstitialFailedToLoad event received with message: " + ErrorText(args));
    // Retried with a delay, not at once: RequestInterstitial destroys and replaces the very ad
    // whose event is being handled here.
    RequestInterstitialLater();
}

void AdManager::HandleInterstitialOpened(services::InterstitialAd&, const services::AdEventArgs&) {
    log().Info("HandleInterstitialOpened event received");
}

void AdManager::HandleInterstitialClosed(services::InterstitialAd&, const services::AdEventArgs&) {
    log().Info("HandleInterstitialClosed event received");
}

bool AdManager::InterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
