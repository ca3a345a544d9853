/*
 * Builds and drives the two placeholder ads out of ordinary canvas objects. Each ad is built the
 * first time it is shown, then kept and only switched active or inactive, so the references stored
 * by the build step serve every later call. Both show methods first refit the canvas to the
 * current screen, then update what may have changed, and activate the root last. Sizes are given
 * in density-independent pixels and multiplied by the screen's density, because the canvas unit is
 * one screen pixel.
 */
#include "platform/services/ads/embedded/PlaceholderAds.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CancelControl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace services {

namespace {
constexpr engine::Color kBannerColour{0.93f, 0.93f, 0.90f, 1};
constexpr engine::Color kAdTextColour{0.15f, 0.15f, 0.15f, 1};
constexpr engine::Color kBackdropColour{0.08f, 0.08f, 0.10f, 0.97f};
constexpr engine::Color kCloseColour{0.25f, 0.25f, 0.28f, 1};
constexpr engine::Color kCloseMarkColour{1, 1, 1, 1};
constexpr engine::Color kWaitingMarkColour{0.55f, 0.55f, 0.58f, 1};
constexpr engine::Color kCountdownColour{0.75f, 0.75f, 0.78f, 1};
// The multiplication sign, in UTF-8: the fonts we draw with have it, and it reads as a close mark.
constexpr const char* kCloseMark = "\u00d7";

// Pixels per density-independent pixel; 1 when the device reports no density.
float Density(float dpi) { return std::isfinite(dpi) && dpi > 0 ? dpi / 160.0f : 1.0f; }

// Adds a RectTransform that covers the parent exactly: the anchors span its whole area and a zero
// sizeDelta adds nothing to it, so the element follows any later change of the parent's size.
engine::RectTransform& Fill(engine::GameObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return rect;
}

// An element hanging from the top-right corner of its parent by its own, placed and sized in
// density-independent pixels.
engine::GameObject& TopRight(engine::GameObject& parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                             float density) {
    engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors and pivot share the corner, so a negative offset moves the element inwards. At
    // density 2, an offset of -16 and a size of 40 become -32 and 80 pixels.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    rect.anchoredPosition = at * density;
    rect.sizeDelta = size * density;
    return object;
}

// The label gets a child object of its own that fills the parent. The colour set here is a
// default; callers that draw on a dark ground replace it through the returned reference.
engine::Text& Label(engine::GameObject& parent, const char* name, std::string text, float fontSize) {
    engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    Fill(object);
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = kAdTextColour;
    return label;
}
}  // namespace

PlaceholderAds::PlaceholderAds(engine::Engine& engine, std::function<void()> onBannerPressed,
                               std::function<void()> onClosePressed)
    : engine_(engine),
      onBannerPressed_(std::move(onBannerPressed)),
      onClosePressed_(std::move(onClosePressed)) {}

// Picks the height from the screen's height in density-independent pixels, then converts back. A
// screen 1920 pixels high at 480 dpi has density 3 and is 640 units high, so the banner is 50
// units, or 150 pixels. The limits belong to the lower step: exactly 400 gives 32 and exactly 720
// gives 50.
float PlaceholderAds::SmartBannerHeight(int screenHeight, float dpi) {
    float density = Density(dpi);
    float heightDp = static_cast<float>(screenHeight) / density;
    float bannerDp = heightDp <= 400 ? 32.0f : (heightDp <= 720 ? 50.0f : 90.0f);
    return bannerDp * density;
}

// Creates a root object that outlives scene loads and stores its canvas in the reference passed
// in, which the show methods need for FitToScreen.
engine::GameObject& PlaceholderAds::MakeCanvas(const char* name, int sortingOrder,
                                               engine::Ref<engine::Canvas>& canvas) {
    engine::Scene& scene = engine_.scene();
    engine::GameObject& root = scene.CreateObject(name);
    scene.DontDestroyOnLoad(root);
    auto& c = root.AddComponent<engine::Canvas>();
    c.sortingOrder = sortingOrder;
    canvas = &c;
    return root;
}

// The screen size is read afresh on each call, so a canvas built before a resize is right again
// the next time its ad is shown.
void PlaceholderAds::FitToScreen(engine::Canvas& canvas) const {
    const engine::Screen& screen = engine_.screen();
    canvas.referenceResolution = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// Leaves the strip without size or place: ShowBanner sets both on each call that shows it, since
// they depend on the arguments and the screen.
void PlaceholderAds::BuildBanner() {
    engine::GameObject& root = MakeCanvas(kBannerName, kSortingOrder, bannerCanvas_);
    engine::GameObject& strip = engine_.scene().CreateObject("AdPlaceholderBannerStrip", &root);
    bannerStrip_ = &strip.AddComponent<engine::RectTransform>();
    auto& image = strip.AddComponent<engine::UiImage>();
    image.color = kBannerColour;
    image.raycastTarget = true;  // a press on the banner never reaches the game behind it
    strip.AddComponent<engine::Button>().AddListener(onBannerPressed_);
    Label(strip, "AdPlaceholderBannerText", "Test ad", 28);
    // Set last, since ShowBanner takes a non-null banner_ to mean that the canvas and strip
    // references are filled in too.
    banner_ = &root;
}

void PlaceholderAds::BuildInterstitial() {
    // One step above the banner's order, so the interstitial covers a banner that is still
    // showing.
    engine::GameObject& root = MakeCanvas(kInterstitialName, kSortingOrder + 1, interstitialCanvas_);
    engine::Scene& scene = engine_.scene();
    engine::GameObject& backdrop = scene.CreateObject("AdPlaceholderBackdrop", &root);
    Fill(backdrop);
    auto& image = backdrop.AddComponent<engine::UiImage>();
    image.color = kBackdropColour;
    image.raycastTarget = true;  // the game takes no press while the ad covers it
    engine::Text& title = Label(backdrop, "AdPlaceholderTitle", "Test ad", 72);
    title.color = engine::Color::White();

    // A square close control in the top-right corner with the seconds left before it works beside it.
    const float density = Density(engine_.screen().dpi);
    // The close control takes up 16 to 56 units from the right edge. The countdown starts at 64,
    // which leaves a gap of 8 between them.
    engine::GameObject& close = TopRight(root, kCloseName, {-16, -16}, {40, 40}, density);
    close.AddComponent<engine::UiImage>().color = kCloseColour;
    auto& button = close.AddComponent<engine::Button>();
    button.AddListener(onClosePressed_);
    closeButton_ = &button;
    root.AddComponent<engine::CancelControl>().control = button;  // Escape closes it once the control works
    closeLabel_ = &Label(close, "AdPlaceholderCloseText", kCloseMark, 30 * density);
    engine::GameObject& countdown = TopRight(root, kCountdownName, {-64, -16}, {140, 40}, density);
    countdownLabel_ = &Label(countdown, "AdPlaceholderCountdownText", "", 16 * density);
    countdownLabel_->alignment = engine::Text::Align::Right;
    countdownLabel_->color = kCountdownColour;
    interstitial_ = &root;
}

// Hiding a banner that was never built does nothing, so no objects are created for it.
void PlaceholderAds::ShowBanner(bool shown, AdSize size, AdPosition position) {
    if (!shown) {
        if (banner_) banner_->SetActive(false);
        return;
    }
    if (!banner_) BuildBanner();
    FitToScreen(*bannerCanvas_);
    const engine::Screen& screen = engine_.screen();
    float density = Density(screen.dpi);
    float edge = position == AdPosition::Top ? 1.0f : 0.0f;
    engine::RectTransform& strip = *bannerStrip_;
    // With the pivot on the same edge as the anchors, the strip grows from the screen's edge
    // inwards: down from the top (1) or up from the bottom (0).
    strip.pivot = {0.5f, edge};
    if (size.smart) {
        strip.anchorMin = {0, edge};
        strip.anchorMax = {1, edge};
        // The anchors already span the full width, so a width of 0 here means no difference from
        // the screen's width.
        strip.sizeDelta = {0, SmartBannerHeight(screen.height, screen.dpi)};
    } else {
        // A fixed size is centred on the edge. For example, 320 by 50 at 320 dpi has density 2 and
        // becomes 640 by 100 pixels.
        strip.anchorMin = strip.anchorMax = {0.5f, edge};
        strip.sizeDelta =
            engine::Vec2{static_cast<float>(size.width), static_cast<float>(size.height)} * density;
    }
    banner_->SetActive(true);
}

// No value hides the ad, while zero or less shows it with a working close control; the two must
// not be confused.
void PlaceholderAds::ShowInterstitial(std::optional<double> secondsUntilClosable) {
    if (!secondsUntilClosable) {
        if (interstitial_) interstitial_->SetActive(false);
        return;
    }
    if (!interstitial_) BuildInterstitial();
    FitToScreen(*interstitialCanvas_);
    bool closable = *secondsUntilClosable <= 0;
    closeButton_->interactable = closable;
    closeLabel_->color = closable ? kCloseMarkColour : kWaitingMarkColour;
    // Called every frame the ad is up: the text is made again only when its number changes.
    const int seconds = closable ? 0 : static_cast<int>(std::ceil(*secondsUntilClosable));
    // The initial -1 matches no possible count, so the first call always writes the text. The
    // stored number outlives hiding, and a new countdown differs from the 0 left by a finished
    // one.
    if (seconds != countdownSeconds_) {
        countdownSeconds_ = seconds;
        countdownLabel_->text = seconds > 0 ? "Close in " + std::to_string(seconds) : "";
    }
    interstitial_->SetActive(true);
}

}  // namespace services
