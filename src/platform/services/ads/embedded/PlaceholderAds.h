#pragma once
// The game's own stand-ins for the ad network's pictures: a banner strip, and a full-screen interstitial
// whose close control (an × mark, dimmed while it waits) works once a short countdown shown beside it
// has run out. They are plain user-interface objects
// (a Canvas with images, labels and buttons) that survive scene loads, so every backend draws them as it
// draws any canvas. Their canvases work in screen pixels, above every canvas of the game.

#include <functional>
#include <optional>

#include "platform/engine/Ref.h"
#include "platform/services/ads/AdPosition.h"
#include "platform/services/ads/AdSize.h"

namespace engine {
class Button;
class Canvas;
class Engine;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace services {

class PlaceholderAds {
  public:
    static constexpr const char* kBannerName = "AdPlaceholderBanner";
    static constexpr const char* kInterstitialName = "AdPlaceholderInterstitial";
    static constexpr const char* kCloseName = "AdPlaceholderClose";
    static constexpr const char* kCountdownName = "AdPlaceholderCountdown";
    static constexpr int kSortingOrder = 1000;

    PlaceholderAds(engine::Engine& engine, std::function<void()> onBannerPressed,
                   std::function<void()> onClosePressed);

    // Draws the banner of this size at this position, or none.
    void ShowBanner(bool shown, AdSize size, AdPosition position);
    // Draws the interstitial with the seconds left before it can be closed, or none.
    void ShowInterstitial(std::optional<double> secondsUntilClosable);

    // The height the smart banner takes on this screen, in pixels.
    static float SmartBannerHeight(int screenHeight, float dpi);

  private:
    engine::GameObject& MakeCanvas(const char* name, int sortingOrder, engine::Ref<engine::Canvas>& canvas);
    void BuildBanner();
    void BuildInterstitial();
    // Keeps the canvas's unit at one screen pixel, whatever the window does.
    void FitToScreen(engine::Canvas& canvas) const;

    engine::Engine& engine_;
    std::function<void()> onBannerPressed_;
    std::function<void()> onClosePressed_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::Canvas> bannerCanvas_;
    engine::Ref<engine::RectTransform> bannerStrip_;
    engine::Ref<engine::GameObject> interstitial_;
    engine::Ref<engine::Canvas> interstitialCanvas_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::Text> closeLabel_;
    engine::Ref<engine::Text> countdownLabel_;
    int countdownSeconds_ = -1;  // what the countdown shows; 0 once the ad can be closed
};

}  // namespace services
