#include "scenes/AdsObjects.h"

#include "ads/AdManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace {
constexpr engine::Color kAreaColour{0.02f, 0.12f, 0.06f, 1};
constexpr engine::Color kLineColour{0.85f, 0.70f, 0.25f, 1};

// An element spanning its anchors exactly; the ad manager gives the strip and the line their sizes.
engine::RectTransform& Layout(engine::Scene& scene, const char* name, engine::GameObject& parent,
                              engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                              engine::Vec2 pivot = {0.5f, 0.5f}) {
    auto& rect = scene.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = {0, 0};
    return rect;
}

engine::UiImage& Paint(engine::RectTransform& rect, engine::Color colour) {
    auto& image = rect.gameObject().AddComponent<engine::UiImage>();
    image.color = colour;
    return image;
}
}  // namespace

AdManager& AdsObjects::Build(engine::Scene& scene, services::AdsProvider* provider,
                             const services::AdUnitIds& adUnitIds) {
    engine::GameObject& root = scene.CreateObject("AdManager");
    auto& manager = root.AddComponent<AdManager>();
    manager.adsProvider = provider;
    manager.adUnitIds = adUnitIds;

    engine::GameObject& area = scene.CreateObject("AdsCanvas", &root);
    auto& canvas = area.AddComponent<engine::Canvas>();
    const engine::Screen& screen = scene.engine().screen();
    // One unit per screen pixel: the ad manager sizes the area in pixels.
    canvas.referenceResolution = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    canvas.sortingOrder = kSortingOrder;
    area.SetActive(false);

    engine::RectTransform& strip = Layout(scene, "MyAdsBaner", area, {0, 0}, {1, 0}, {0.5f, 0});
    engine::RectTransform& background = Layout(scene, "FullAdsBg", strip.gameObject(), {0, 0}, {1, 1});
    Paint(background, kAreaColour).raycastTarget = true;
    // Hangs from the strip's top edge by its own top: an anchored y of t puts it just above the strip.
    engine::RectTransform& line = Layout(scene, "AdsLine", strip.gameObject(), {0, 1}, {1, 1}, {0.5f, 1});
    Paint(Layout(scene, "AdsLineColor", line.gameObject(), {0, 0.5f}, {1, 0.5f}), kLineColour);
    return manager;
}
