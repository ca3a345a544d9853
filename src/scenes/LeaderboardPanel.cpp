/*
 * Builds the leaderboard's hidden panel, with a title strip above a masked, scrolling list, and
 * separately the template of one row. The panel's container starts empty, and its close control
 * gets no action here: both are handed back in Parts for the caller to wire.
 */
#include "scenes/LeaderboardPanel.h"

#include "leaderboard/LeaderboardUserObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Opaque: the table must not show through the rows.
constexpr Color kPanelColor{0.06f, 0.24f, 0.13f, 1};
constexpr Color kRowColor{1, 1, 1, 0.16f};
constexpr float kTitleHeight = 150;
constexpr float kMargin = 24;
constexpr float kTitleFontSize = 64;
constexpr float kRowFontSize = 40;
constexpr float kCloseSize = 100;
constexpr float kRowSpacing = 6;

// The clipped area below the title, and in it the container that scrolls; returns the container,
// not the viewport.
GameObject& AddViewport(engine::Scene& scene, GameObject& panel) {
    UiBuilder ui(scene);
    GameObject& viewport = ui.Stretched(panel, "LeaderboardViewport", kMargin);
    auto& rect = *viewport.GetComponent<engine::RectTransform>();
    // Taking 150 off the height draws both edges in by 75; moving the centre down 75 then puts the
    // bottom edge back and leaves the top one 150 lower, clear of the title.
    rect.sizeDelta.y -= kTitleHeight;
    rect.anchoredPosition.y = -kTitleHeight / 2;
    ui.Picture(viewport, nullptr, Color{0, 0, 0, 0}).raycastTarget = true;  // takes the drags between rows
    viewport.AddComponent<engine::RectMask2D>();

    GameObject& content = scene.CreateObject(LeaderboardPanel::kContainerName, &viewport);
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    // Anchored across the viewport's top edge with the pivot there too, so that the list keeps its
    // first row at the top and grows downwards.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    content.AddComponent<engine::VerticalLayoutGroup>().spacing = kRowSpacing;
    viewport.AddComponent<engine::ScrollRect>().content = content;
    return content;
}
}  // namespace

LeaderboardPanel::Parts LeaderboardPanel::Build(engine::Scene& scene, GameObject& canvas) {
    UiBuilder ui(scene);
    GameObject& panel = ui.Stretched(canvas, kPanelName);
    auto& rect = *panel.GetComponent<engine::RectTransform>();
    // With no size delta the anchors alone set the size: 92% of the canvas's width and 80% of its
    // height.
    rect.anchorMin = {0.04f, 0.1f};
    rect.anchorMax = {0.96f, 0.9f};
    rect.sizeDelta = {0, 0};
    ui.Picture(panel, nullptr, kPanelColor).raycastTarget = true;  // nothing behind it takes presses
    // Anchored at the top edge and lowered by half its height, the title fills just the strip that
    // AddViewport leaves free.
    ui.Label(panel, "LeaderboardTitle", {0.5f, 1}, {600, kTitleHeight}, kTitleFontSize, "Leaderboard")
        .gameObject()
        .GetComponent<engine::RectTransform>()
        ->anchoredPosition.y = -kTitleHeight / 2;
    engine::Button& close =
        ui.Control(panel, kCloseName, {1, 1}, {kCloseSize, kCloseSize}, ui.Asset("IconClose"), "", {});
    // Measured from the top right corner to the control's centre: 24 + 100 / 2 = 74 each way,
    // which leaves a 24 margin at both edges.
    close.GetComponent<engine::RectTransform>()->anchoredPosition = {-kMargin - kCloseSize / 2,
                                                                     -kMargin - kCloseSize / 2};
    GameObject& container = AddViewport(scene, panel);
    panel.SetActive(false);
    return {&panel, &container, &close};
}

GameObject& LeaderboardPanel::BuildRowTemplate(engine::Scene& scene, GameObject& parent) {
    UiBuilder ui(scene, true);
    GameObject& row = scene.CreateTemplate(kRowName, &parent);
    row.AddComponent<engine::RectTransform>().sizeDelta = {0, kRowHeight};
    auto& fields = row.AddComponent<LeaderboardUserObject>();
    ui.Picture(ui.Stretched(row, "UserBgImage"), ui.Asset("Panel"), kRowColor);
    // Centres are fractions of the row's width, sizes are in canvas units: in a row 945 wide the
    // rank spans about 11 to 121 and the picture 135 to 225, and the name starts near 238.
    fields.kullanicisiralama = ui.Label(row, "Rank", {0.07f, 0.5f}, {110, kRowHeight}, kRowFontSize, "0");
    fields.kullanicifoto =
        ui.Picture(ui.Element(row, "Picture", {0.19f, 0.5f}, {90, 90}), ui.Asset("IconAccount"));
    engine::Text& name = ui.Label(row, "Name", {0.5f, 0.5f}, {470, kRowHeight}, kRowFontSize, "");
    name.alignment = engine::Text::Align::Left;
    fields.kullaniciadi = name;
    fields.kullanicizaman =
        ui.Label(row, "Time", {0.86f, 0.5f}, {240, kRowHeight}, kRowFontSize, "00:00:000");
    return row;
}
