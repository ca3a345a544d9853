/*
 * Builds the settings dialog from the table kSettings, one line with a caption and a switch per
 * entry. Each switch only tells the SettingsView which row was pressed; the view holds what it
 * needs to flip that row in its list of rows. The view is made first, because the switches and the
 * close control refer to it, and it gets the finished panel last.
 */
#include "scenes/SettingsPanel.h"

#include <iterator>
#include <string>

#include "flow/SettingsView.h"
#include "flow/UIButtons.h"
#include "hint/WinnableDeal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "play/PlaySettings.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"
#include "table/DeckColours.h"
#include "table/TableLayout.h"

namespace {
using engine::GameObject;
using engine::Vec2;

constexpr float kRowFontSize = 44;
constexpr float kFirstRowY = 0.8f;
constexpr float kRowPitch = 0.11f;
constexpr Vec2 kCaptionSize{640, 80};
constexpr float kSwitchSize = 110;

// Lays out again what shows a setting, once the setting has changed.
template <class Follower>
void Follow(engine::Scene& scene) {
    // A scene without such an object is fine: there is nothing to lay out again.
    if (Follower* follower = scene.FindObjectOfType<Follower>()) follower->Apply();
}

// What AddRow needs for one line. The key also ends the names of the row's objects, so it must be
// unique in the table. A null changed means that no object has to be laid out again after a flip.
struct Setting {
    const char* caption;
    const char* key;
    bool zeroMeansOn;
    const char* operation;  // the menu operation that flips it, or null
    const char* emblem;     // drawn under the switch, as on the menu bar, or null
    void (*changed)(engine::Scene&);
};

// One line per setting; a new one needs only its line here.
constexpr Setting kSettings[] = {
    {"Sound", UIButtons::kSoundKey, true, "SesEfekti", SceneAssets::kIconSound, nullptr},
    {"Finish by itself", UIButtons::kAutoFinishKey, true, "OtomatikBitir", SceneAssets::kIconAutoFinish,
     nullptr},
    {"Keep where the card is held", PlaySettings::kKeepGrabOffsetKey, false, nullptr, nullptr, nullptr},
    {"Left-handed", TableLayout::kLeftHandedKey, false, nullptr, nullptr, &Follow<TableLayout>},
    {"Four-colour deck", DeckColours::kFourColourKey, false, nullptr, nullptr, &Follow<DeckColours>},
    {"Forgiving drops", PlaySettings::kForgivingDropKey, false, nullptr, nullptr, nullptr},
    {"Winnable deals only", WinnableDeal::kWinnableOnlyKey, false, nullptr, nullptr, nullptr},
};

void AddRow(UiBuilder& ui, GameObject& panel, SettingsView& view, const Setting& setting, float y) {
    // Read before the row is added, so it is the place the new row will take. The switch keeps
    // this number and not a pointer to the row, because a growing vector may move its rows. Rows
    // must therefore keep their order once built.
    const std::size_t index = view.rows.size();
    engine::Text& caption = ui.Label(panel, std::string("SettingCaption") + setting.key, {0.4f, y},
                                     kCaptionSize, kRowFontSize, setting.caption);
    caption.alignment = engine::Text::Align::Left;
    const Vec2 at{0.85f, y};
    // Made first, so drawn first: the switch lies over it and takes the presses.
    if (setting.emblem)
        ui.Picture(
            ui.Element(panel, std::string("SettingEmblem") + setting.key, at, {kSwitchSize, kSwitchSize}),
            ui.Asset(setting.emblem));
    engine::Button& control =
        ui.Control(panel, std::string("Setting") + setting.key, at, {kSwitchSize, kSwitchSize},
                   ui.Asset(SceneAssets::kButonAcik), "", [target = engine::Ref<SettingsView>(view), index] {
                       if (SettingsView* v = target.Get()) v->Toggle(index);
                   });
    // Stays null for a setting without a menu operation, such as "Left-handed". Sound and
    // automatic finish pass the same operation that their controls on the menu bar call.
    UIButtons::Operation toggle = setting.operation ? UIButtons::FindOperation(setting.operation) : nullptr;
    view.rows.push_back(
        {setting.key, setting.zeroMeansOn, toggle, control.GetComponent<engine::UiImage>(), setting.changed});
}
}  // namespace

void SettingsPanel::Build(engine::Scene& scene, GameObject& canvas) {
    // The view gets an object of its own outside the panel, so hiding the panel does not
    // deactivate the view.
    SettingsView& view = scene.CreateObject("SettingsView").AddComponent<SettingsView>();

    UiBuilder ui(scene);
    GameObject& panel = ui.Dialog(canvas, kPanelName, {0.04f, 0.2f}, {0.96f, 0.8f}, "Settings",
                                  "SettingsClose", [target = engine::Ref<SettingsView>(view)] {
                                      if (SettingsView* v = target.Get()) v->Close();
                                  });
    for (std::size_t i = 0; i < std::size(kSettings); ++i)
        AddRow(ui, panel, view, kSettings[i], kFirstRowY - kRowPitch * static_cast<float>(i));
    panel.SetActive(false);
    view.panel = panel;
}
