#include "scenes/AdsObjects.h"

#include "ads/AdManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace {
constexpr engine::Color kAreaColour{0.02f, 0.12f, 0.06f, 1};
constexpr engine::Color kLineColour{0.85f, 0.70f, 0.25f, 1};

engine::RectTransform& Layout(engine::Scene& scene, const char* name, engine::GameObject& parent) {
    return scene.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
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

    engine::RectTransform& strip = Layout(scene, "MyAdsBaner", area);
    strip.anchorMin = {0, 0};
    strip.anchorMax = {1, 0};
    strip.pivot = {0.5f, 0};
    strip.sizeDelta = {0, 0};

    engine::RectTransform& background = Layout(scene, "FullAdsBg", strip.gameObject());
    background.anchorMin = {0, 0};
    background.anchorMax = {1, 1};
    background.sizeDelta = {0, 0};
    Paint(background, kAreaColour).raycastTarget = true;

    // Hangs from the strip's top edge by its own top: an anchored y of t puts it just above the strip.
    engine::RectTransform& line = Layout(scene, "AdsLine", strip.gameObject());
    line.anchorMin = {0, 1};
    line.anchorMax = {1, 1};
    line.pivot = {0.5f, 1};
    line.sizeDelta = {0, 0};

    engine::RectTransform& lineColour = Layout(scene, "AdsLineColor", line.gameObject());
    lineColour.anchorMin = {0, 0.5f};
    lineColour.anchorMax = {1, 0.5f};
    lineColour.sizeDelta = {0, 0};
    Paint(lineColour, kLineColour);
    return manager;
}
