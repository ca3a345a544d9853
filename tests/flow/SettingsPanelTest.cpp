/*
 * Drives the settings panel on a table laid out with two cards, and checks each switch by its
 * picture, its stored preference and, for sound and dragging, its effect on the game. Switches are
 * found by name: "Setting" followed by the preference key. The drag is measured with real pointer
 * events, once with the default and once with the grab offset kept. A restart is played by
 * building a second table on the same directory after the first has been destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/SettingsView.h"
#include "platform/render/Camera.h"
#include "play/PlaySettings.h"
#include "scenes/SceneAssets.h"
#include "support/LaidOutTable.h"
#include "support/TempDir.h"
#include "table/DeckColours.h"
#include "table/TableLayout.h"

namespace {

using engine::Vec2;
using test_support::LaidOutTable;
using test_support::Position;

// Gives an empty name when the control, its picture or the sprite is missing, so a missing switch
// fails the comparison with a picture name instead of crashing the test.
std::string Shown(const engine::GameObject* control) {
    const auto* picture = control ? control->GetComponent<engine::UiImage>() : nullptr;
    return picture && picture->sprite ? picture->sprite->name : "";
}

struct Table : LaidOutTable {
    explicit Table(const std::filesystem::path& dir = {}) : LaidOutTable(Position({"S7", "H6"}), dir) {}
    engine::Camera& camera() { return *game.engine().mainCamera(); }
    Vec2 OnScreen(engine::Vec3 world) {
        const engine::Vec3 p = camera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A screen point has no depth, so zero is put in for it. Both ends of each difference taken
    // below go through this same conversion.
    engine::Vec3 InWorld(Vec2 screen) { return camera().ScreenToWorldPoint({screen.x, screen.y, 0}); }
    // Presses H6 off its centre and drags it up and right; returns the card's centre from the pointer
    // in world units, mid-drag.
    Vec2 CentreFromPointerWhileDragged() {
        engine::Pointer& pointer = game.engine().pointer();
        // Screen y grows upward, so -40 is below the centre. The press has to land on the card
        // while being clearly off its centre, or the two ways of dragging could not be told apart.
        const Vec2 press = OnScreen(Find("H6")->WorldPosition()) + Vec2{25, -40};
        pointer.Press(press);
        game.Frames(1);
        Vec2 at = press;
        for (int i = 0; i < 6; ++i) {
            // Six steps of 30 and 40 pixels take the pointer 180 right and 240 up from the press.
            // A frame follows each step so that the game sees the movement as a drag and the card
            // can follow.
            at = at + Vec2{30, 40};
            pointer.Move(at);
            game.Frames(1);
        }
        // Measured before the release, because the card leaves the pointer once it is let go. The
        // frames after the release let it come to rest.
        const engine::Vec3 card = Find("H6")->WorldPosition(), finger = InWorld(at);
        pointer.Release(at);
        game.Frames(60);
        return {card.x - finger.x, card.y - finger.y};
    }
};

TEST(SettingsPanel, ADraggedCardCentresUnderThePointerUnlessTheGrabOffsetIsKept) {
    Table centred;
    const Vec2 byDefault = centred.CentreFromPointerWhileDragged();
    EXPECT_NEAR(byDefault.x, 0, 1e-3f);
    EXPECT_NEAR(byDefault.y, 0, 1e-3f);
    // The default comes from the missing key; dragging must not store it.
    EXPECT_FALSE(centred.game.engine().prefs().HasKey(PlaySettings::kKeepGrabOffsetKey));

    Table kept;
    // Set after the table was built, so the drag has to go by the current preference and not by a
    // value read at the start.
    kept.game.engine().prefs().SetInt(PlaySettings::kKeepGrabOffsetKey, 1);
    const Vec2 offset = kept.CentreFromPointerWhileDragged();
    // The pointer pressed 25 pixels right of and 40 below the centre: the centre stays that far from it.
    const engine::Vec3 origin = kept.InWorld(kept.OnScreen({0, 0, 0}));
    // Turns the pixel offset into world units by converting two points and taking the difference.
    // The result is centre minus pointer: 25 pixels to the left, so negative in x, and 40 pixels
    // up, so positive in y.
    const engine::Vec3 pressed = kept.InWorld(kept.OnScreen({0, 0, 0}) + Vec2{25, -40});
    EXPECT_NEAR(offset.x, origin.x - pressed.x, 1e-3f);
    EXPECT_NEAR(offset.y, origin.y - pressed.y, 1e-3f);
    // The comparison above would also hold if both sides were zero; this check rules that out.
    EXPECT_LT(offset.x, -0.01f) << "pressed right of the centre, the centre stays left of the pointer";
}

TEST(SettingsPanel, EachSwitchShowsAndFlipsItsSettingAndEverySettingSurvivesARestart) {
    test_support::TempDir dir;
    {
        // The table lives in a block of its own so that its engine is gone before the restarted
        // one opens the same directory.
        Table t(dir.path());
        t.Play({"button Settings", "frames 1"});
        ASSERT_NE(t.Find("settingspanel"), nullptr);
        for (const char* name : {"Settingsesacik", "Settingotomatikbitir"})
            EXPECT_EQ(Shown(t.Find(name)), SceneAssets::kButonAcik) << name << ": on by default";
        EXPECT_EQ(Shown(t.Find("Settingkeepgraboffset")), SceneAssets::kButonKapali) << "off by default";

        t.Play({"tap Settingsesacik", "tap Settingkeepgraboffset", "frames 1"});
        EXPECT_EQ(Shown(t.Find("Settingsesacik")), SceneAssets::kButonKapali);
        EXPECT_EQ(Shown(t.game.scene().FindIncludingInactive("SesEfekti")), SceneAssets::kButonKapali)
            << "the bar's button follows";
        EXPECT_TRUE(t.table().seskaynagi->mute) << "through the menu's own toggle";
        EXPECT_EQ(Shown(t.Find("Settingkeepgraboffset")), SceneAssets::kButonAcik);
        EXPECT_EQ(t.game.engine().prefs().GetInt(PlaySettings::kKeepGrabOffsetKey), 1);
        t.Play({"tap SettingsClose", "frames 1"});
        EXPECT_EQ(t.Find("settingspanel"), nullptr);
    }
    Table restarted(dir.path());
    restarted.Play({"button Settings", "frames 1"});
    EXPECT_EQ(Shown(restarted.Find("Settingsesacik")), SceneAssets::kButonKapali);
    EXPECT_EQ(Shown(restarted.Find("Settingkeepgraboffset")), SceneAssets::kButonAcik);
    // Switching off stores 0 and does not remove the key.
    restarted.Play({"tap Settingkeepgraboffset", "frames 1"});
    EXPECT_EQ(restarted.game.engine().prefs().GetInt(PlaySettings::kKeepGrabOffsetKey), 0) << "and back off";
}

TEST(SettingsPanel, TheLayoutColourAndDropSwitchesStartOffAndKeepTheirSettingAcrossARestart) {
    const char* const keys[] = {TableLayout::kLeftHandedKey, DeckColours::kFourColourKey,
                                PlaySettings::kForgivingDropKey};
    test_support::TempDir dir;
    {
        Table t(dir.path());
        t.Play({"button Settings", "frames 1"});
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            const std::string control = std::string("Setting") + key;
            EXPECT_EQ(Shown(t.Find(control)), SceneAssets::kButonKapali) << "off by default";
            // A setting that was never touched has no stored value, while one switched off again
            // holds 0, as checked at the end. Both show as off.
            EXPECT_TRUE(t.State()["prefs"][key].is_null()) << "and nothing stored";
            t.Play({"tap " + control, "frames 1"});
            EXPECT_EQ(Shown(t.Find(control)), SceneAssets::kButonAcik);
            EXPECT_EQ(t.State()["prefs"][key], 1);
        }
    }
    Table restarted(dir.path());
    restarted.Play({"button Settings", "frames 1"});
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Shown(restarted.Find(std::string("Setting") + key)), SceneAssets::kButonAcik);
        restarted.Play({std::string("tap Setting") + key, "frames 1"});
        EXPECT_EQ(restarted.State()["prefs"][key], 0) << "and back off";
    }
}

}  // namespace
