/*
 * Builds the game's top bar from the table kControls and connects each control to the operation of
 * UIButtons that carries its name. LayoutFor decides how many entries stand on the bar: Build
 * makes these, and BuildOverlays puts the remaining ones into the "More" list. Build has to run
 * first, because BuildOverlays looks up the "More" control and the setting pictures by object name
 * and uses the results unchecked. Both work out the layout anew from the canvas, so its size and
 * scale must not change between the two calls.
 */
#include "scenes/MenuBar.h"

#include <iterator>

#include "flow/UIButtons.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "platform/ui/TooltipView.h"
#include "platform/ui/UiImage.h"
#include "scenes/GameScene.h"
#include "scenes/MenuBarLayout.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"
#include "table/Solitaire.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// The controls' room, in fractions of the bar's width; the clock fills the place left of it and the move
// counter the place right of it.
constexpr float kLabelFontSize = 44;
constexpr float kControlsFrom = 0.14f;
constexpr float kControlsTo = 0.86f;
constexpr float kControlSize = 76;  // where the screen's density asks for no more
constexpr engine::Color kBarColor{0.05f, 0.2f, 0.1f, 0.85f};

constexpr float kNameWidth = 440;  // a name in the "More" list
constexpr float kNameFontSize = 40;
constexpr engine::Color kListColor{0.05f, 0.14f, 0.09f, 0.97f};
constexpr engine::Color kTooltipColor{0.02f, 0.02f, 0.02f, 0.9f};
constexpr float kTooltipFontSize = 34;

// One entry of the control table. The operation string is also the key for
// UIButtons::FindOperation, and ShowSettingPictures looks three of the controls up by it, so a
// renamed operation has to change in those places too.
struct Control {
    const char* operation;  // also the control object's name
    const char* picture;
    const char* emblem;  // drawn under the picture, or null: a setting's picture marks its emblem on or off
    const char* name;    // what the control does, in a word or two
};

// The most used first: those at the end are the first to go into the "More" list.
constexpr Control kControls[] = {
    {"ResetScene", SceneAssets::kIconNewGame, nullptr, "New game"},
    {"MyUndoThingy", SceneAssets::kIconUndo, nullptr, "Undo"},
    {"Redo", SceneAssets::kIconRedo, nullptr, "Redo"},
    {"Hint", SceneAssets::kIconHint, nullptr, "Hint"},
    {"Pause", SceneAssets::kIconPause, nullptr, "Pause"},
    {"UltimateUndo", SceneAssets::kIconUndoAll, nullptr, "Undo all"},
    {"SesEfekti", SceneAssets::kButonAcik, SceneAssets::kIconSound, "Sound"},
    {"OtomatikBitir", SceneAssets::kButonAcik, SceneAssets::kIconAutoFinish, "Finish by itself"},
    {"LoadLeaderboard", SceneAssets::kIconLeaderboard, nullptr, "Leaderboard"},
    {"Statistics", SceneAssets::kIconStatistics, nullptr, "Statistics"},
    {"Settings", SceneAssets::kIconSettings, nullptr, "Settings"},
    {"OpenAccount", SceneAssets::kIconAccount, nullptr, "Account"},
    {"HesabiKapat", SceneAssets::kIconSignOut, nullptr, "Close the account"},
    {"myQuit", SceneAssets::kIconQuit, nullptr, "Quit"},
};
// The layout cuts the table at inBar and keeps its order on both sides. With 14 entries and an
// inBar of 9, entries 0 to 8 stand on the bar and the list holds 9 to 13, from "Statistics" to
// "myQuit".
constexpr int kControlCount = static_cast<int>(std::size(kControls));
constexpr const char* kMoreName = "More";

MenuBarLayout LayoutFor(const GameObject& canvas) {
    const auto& c = *canvas.GetComponent<engine::Canvas>();
    const engine::Rect area = c.CanvasRect();
    // The view is twice the orthographic size high, so this takes the bar's share of the view and
    // applies it to the canvas height, which turns world units into canvas units. Fit may still
    // raise the result to the touch minimum.
    const float barHeight = area.height * GameScene::kMenuBarHeight / (2 * GameScene::kOrthographicSize);
    return MenuBarLayout::Fit(area.width, barHeight, kControlsFrom, kControlsTo,
                              MenuBarLayout::UnitsPerDp(c.engine().screen().dpi, c.ScaleFactor()),
                              kControlCount, kControlSize);
}

void Name(GameObject& control, const char* name) { control.AddComponent<engine::Tooltip>().text = name; }

// A control with its emblem under it (made first, so drawn first: the picture lies over it and takes
// the presses), its name, and an extra listener run before the operation.
GameObject& AddMenuControl(Scene& scene, GameObject& parent, UIButtons& menu, const Control& c, Vec2 at,
                           float size) {
    UiBuilder ui(scene);
    if (c.emblem)
        ui.Picture(ui.Element(parent, std::string(c.operation) + "Icon", at, {size, size}),
                   ui.Asset(c.emblem));
    GameObject& control =
        MenuBar::AddControl(scene, parent, menu, c.operation, at, {size, size}, c.picture).gameObject();
    Name(control, c.name);
    return control;
}

// Gives the menu the images of three controls and the sprites to swap on them. A control may sit
// in the closed "More" list, hence the search that includes inactive objects. All three must exist
// by now, since the found object is used without a check.
void ShowSettingPictures(Scene& scene, UIButtons& menu) {
    const engine::Resources& resources = scene.engine().resources();
    auto picture = [&](const char* name) {
        return scene.FindIncludingInactive(name)->GetComponent<engine::UiImage>();
    };
    menu.SesAcikBtn = picture("SesEfekti");
    menu.OtomatikBitirBtn = picture("OtomatikBitir");
    menu.pauseBtn = picture("Pause");
    menu.ButonAcik = resources.LoadSprite(SceneAssets::kButonAcik);
    menu.ButonKapali = resources.LoadSprite(SceneAssets::kButonKapali);
    menu.pauseIcon = resources.LoadSprite(SceneAssets::kIconPause);
    menu.playIcon = resources.LoadSprite(SceneAssets::kIconPlay);
}

// The list of the controls that the bar has no room for, under the bar at its right edge, and behind it
// a shade over the whole canvas that closes it.
void AddMoreList(Scene& scene, GameObject& canvas, UIButtons& menu, const MenuBarLayout& layout) {
    UiBuilder ui(scene);
    GameObject& overlay = ui.Stretched(canvas, "MoreMenu");
    const engine::Ref<GameObject> shown(overlay);
    // The Ref is asked at the moment of the press, so a listener that outlives the overlay does
    // nothing. The shade and each listed control share this closure.
    auto close = [shown] {
        if (GameObject* o = shown.Get()) o->SetActive(false);
    };
    GameObject& shade = ui.Stretched(overlay, "MoreShade");
    // Fully transparent but still a target for presses, which is how a press beside the list gets
    // caught. The shade is made before the list, so the list lies over it and takes its own
    // presses.
    ui.Picture(shade, nullptr, {0, 0, 0, 0}).raycastTarget = true;
    shade.AddComponent<engine::Button>().AddListener(close);

    // The list is made only when the layout has a "More" control. Fit then keeps inBar below the
    // number of controls, so there is at least one row and the divisions by rows hold.
    const int rows = kControlCount - layout.inBar;
    const float size = layout.controlSize;
    const Vec2 listSize{size + kNameWidth, size * static_cast<float>(rows)};
    GameObject& list = ui.Element(overlay, "MoreList", {1, 1}, listSize);
    auto& rect = *list.GetComponent<engine::RectTransform>();
    // Anchor and pivot are both the top right corner, so the list hangs from the canvas corner and
    // the negative offset drops it by the height of the bar.
    rect.pivot = {1, 1};
    rect.anchoredPosition = {0, -layout.barHeight};
    ui.Picture(list, nullptr, kListColor).raycastTarget = true;
    for (int i = 0; i < rows; ++i) {
        const Control& c = kControls[layout.inBar + i];
        // The centre of row i as a fraction of the list's height, counted from the top because y
        // grows upwards. With 4 rows the centres are 0.875, 0.625, 0.375 and 0.125.
        const float y = 1 - (static_cast<float>(i) + 0.5f) / static_cast<float>(rows);
        auto& control = *AddMenuControl(scene, list, menu, c, {size / 2 / listSize.x, y}, size)
                             .GetComponent<engine::Button>();
        // The list closes first: the operation may open a panel or leave the scene. Listeners bound to
        // the control later (the hint's) run too, from the control and from its name.
        control.onClick.insert(control.onClick.begin(), close);
        // The name is a second control that clicks the first one instead of calling the operation
        // itself. This way it runs the whole listener list, with the closing at its front and
        // whatever was bound later.
        engine::Button& name =
            ui.Control(list, std::string(c.operation) + "Name", {(size + kNameWidth / 2) / listSize.x, y},
                       {kNameWidth, size}, nullptr, "", [target = engine::Ref<engine::Button>(control)] {
                           if (engine::Button* b = target.Get()) b->Click();
                       });
        // Invisible, so that only the text shows while the control still covers the full width of
        // the name.
        name.GetComponent<engine::UiImage>()->color = {0, 0, 0, 0};
        // The text is 24 units narrower than its control and centred in it, so a left-aligned name
        // starts 12 units in from the edge.
        engine::Text& text = ui.Label(name.gameObject(), std::string(c.operation) + "NameText", {0.5f, 0.5f},
                                      {kNameWidth - 24, size}, kNameFontSize, c.name);
        text.alignment = engine::Text::Align::Left;
    }
    overlay.SetActive(false);
}

// The view is put on the canvas and not on the label, because the label itself starts inactive.
void AddTooltipLabel(Scene& scene, GameObject& canvas) {
    UiBuilder ui(scene);
    GameObject& label = ui.Element(canvas, "TooltipLabel", {0, 0}, {0, 0});
    ui.Picture(label, nullptr, kTooltipColor);
    engine::Text& text = ui.Label(label, "TooltipText", {0.5f, 0.5f}, {0, 0}, kTooltipFontSize, "");
    auto& textRect = *text.GetComponent<engine::RectTransform>();
    // Anchored to all four corners with no size of its own, the text takes on whatever size the
    // label is given.
    textRect.anchorMin = {0, 0};
    textRect.anchorMax = {1, 1};
    auto& view = canvas.AddComponent<engine::TooltipView>();
    view.label = label;
    view.caption = text;
    label.SetActive(false);
}

}  // namespace

// A name that FindOperation does not know gives a button without a listener, which the caller can
// still bind. The listener holds a Ref to the menu and checks it at each press. The returned image
// lets the caller change the picture or reach the object.
engine::UiImage& MenuBar::AddControl(Scene& scene, GameObject& parent, UIButtons& menu, const char* operation,
                                     Vec2 at, Vec2 size, const char* picture) {
    UiBuilder ui(scene);
    GameObject& object = ui.Element(parent, operation, at, size);
    engine::UiImage& image = ui.Picture(object, ui.Asset(picture));
    auto& button = object.AddComponent<engine::Button>();
    if (UIButtons::Operation call = UIButtons::FindOperation(operation))
        button.AddListener([target = engine::Ref<UIButtons>(menu), call] {
            if (UIButtons* m = target.Get()) call(*m);
        });
    return image;
}

void MenuBar::Build(Scene& scene, GameObject& canvas, Solitaire& table, UIButtons& menu) {
    UiBuilder ui(scene);
    const MenuBarLayout layout = LayoutFor(canvas);
    const float barWidth = canvas.GetComponent<engine::Canvas>()->CanvasRect().width;
    const float canvasHeight = canvas.GetComponent<engine::Canvas>()->CanvasRect().height;
    GameObject& bar = ui.Stretched(canvas, "MenuBar");
    auto& rect = *bar.GetComponent<engine::RectTransform>();
    // Only the lower edge moves; the other three stay stretched to the canvas. A bar 120 units
    // high on a canvas of 1920 starts at 1 - 120 / 1920 = 0.9375.
    rect.anchorMin = {0, 1 - layout.barHeight / canvasHeight};
    ui.Picture(bar, ui.Asset(SceneAssets::kPanel), kBarColor);

    // The labels get 85 percent of the room beside the controls, so they keep clear of them. On a
    // bar 1080 wide that is 0.14 * 1080 * 0.85, about 128 units.
    const Vec2 labelSize{kControlsFrom * barWidth * 0.85f, kLabelFontSize * 1.5f};
    table.zamantext =
        ui.Label(bar, "zamantext", {kControlsFrom / 2, 0.5f}, labelSize, kLabelFontSize, "00:00");
    table.harakettext =
        ui.Label(bar, "harakettext", {(1 + kControlsTo) / 2, 0.5f}, labelSize, kLabelFontSize, "0");
    // Turns the layout's canvas units into the fraction of the bar that the anchors take. The
    // index inBar is valid too: it is the place after the last control, kept for "More".
    auto placeAt = [&](int i) {
        return Vec2{(layout.firstCentre + layout.pitch * static_cast<float>(i)) / barWidth, 0.5f};
    };
    for (int i = 0; i < layout.inBar; ++i)
        AddMenuControl(scene, bar, menu, kControls[i], placeAt(i), layout.controlSize);
    if (layout.more) {
        // Made without a listener, because the list it opens does not exist yet; BuildOverlays
        // adds the listener.
        GameObject& more =
            ui.Control(bar, kMoreName, placeAt(layout.inBar), {layout.controlSize, layout.controlSize},
                       ui.Asset(SceneAssets::kIconMore), "", {})
                .gameObject();
        Name(more, kMoreName);
    }
    menu.uibuttonssolitaire = table;
}

void MenuBar::BuildOverlays(Scene& scene, GameObject& canvas, UIButtons& menu) {
    const MenuBarLayout layout = LayoutFor(canvas);
    if (layout.more) {
        AddMoreList(scene, canvas, menu, layout);
        // AddMoreList leaves the overlay inactive, so an ordinary search could miss it.
        const engine::Ref<GameObject> overlay(*scene.FindIncludingInactive("MoreMenu"));
        scene.Find(kMoreName)->GetComponent<engine::Button>()->AddListener([overlay] {
            if (GameObject* o = overlay.Get()) o->SetActive(!o->activeSelf());
        });
    }
    // Has to follow AddMoreList, since on a narrow screen some of the pictures belong to controls
    // in that list.
    ShowSettingPictures(scene, menu);
    AddTooltipLabel(scene, canvas);
}
