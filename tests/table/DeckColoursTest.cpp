// The four-colour deck: what the faces show follows the setting, at once and after a restart, and the
// rules still go by red and black.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneAssets.h"
#include "support/LaidOutTable.h"
#include "support/ScenePicture.h"
#include "support/TempDir.h"
#include "table/DeckColours.h"
#include "table/UpdateSprite.h"

namespace {
using test_support::LaidOutTable;
using test_support::Position;
using test_support::Rgba;
using test_support::ScenePicture;

// Lays C7 with a red six and a black six beside it, one that may go on it and one that may not,
// and a heart for the colour check. The directory is handed on so that two tables in turn can use
// the same stored settings.
struct Table : LaidOutTable {
    explicit Table(const std::filesystem::path& dir = {})
        : LaidOutTable(Position({"C7", "D6", "S6", "H5", "", "", ""}, {}, "", "DA C2"), dir) {}

    // The sheet every card's face comes from: "two", "four", or "mixed".
    std::string FacesShown() {
        // Relies on both sheets holding their sprites in GenerateDeck's order: the index of a
        // card's name picks the sprite its face is compared with.
        const engine::Resources& resources = game.engine().resources();
        const std::vector<const engine::Sprite*> two = resources.LoadAll(SceneAssets::kFaceSheet);
        const std::vector<const engine::Sprite*> four = resources.LoadAll(SceneAssets::kFourColourFaceSheet);
        const Solitaire::CardList names = Solitaire::GenerateDeck();
        int fromTwo = 0, fromFour = 0;
        for (UpdateSprite* card : game.scene().FindObjectsOfType<UpdateSprite>())
            for (std::size_t n = 0; n < names.size(); ++n)
                if (names[n] == card->gameObject().name) {
                    fromTwo += card->cardFace == two[n];
                    fromFour += card->cardFace == four[n];
                }
        // A sheet is named only if some card matched it and none matched the other; no matches at
        // all also reads "mixed".
        return fromTwo && !fromFour ? "two" : fromFour && !fromTwo ? "four" : "mixed";
    }
    // Projects two opposite corners of the collider's world box and takes their difference as the
    // size, so the result is in screen pixels.
    engine::Rect OnScreen(const std::string& card) {
        const engine::Rect box = Find(card)->GetComponent<engine::BoxCollider2D>()->WorldBounds();
        const engine::Camera& camera = *game.engine().mainCamera();
        const engine::Vec3 a = camera.WorldToScreenPoint({box.x, box.y, 0});
        const engine::Vec3 b = camera.WorldToScreenPoint({box.x + box.width, box.y + box.height, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
};

// Each test wants its channel to stand well clear of the others, so white and grey pixels count
// for none of the three: 255, 255, 255 fails Green because g is not above r + 50.
bool Green(Rgba c) { return c.g > 90 && c.g > c.r + 50 && c.g > c.b + 30; }
bool Blue(Rgba c) { return c.b > 150 && c.b > c.r + 80 && c.b > c.g + 60; }
bool Red(Rgba c) { return c.r > 150 && c.g < 100 && c.b < 110; }
}  // namespace

TEST(DeckColours, TheSwitchRepaintsTheFacesAtOnceAndKeepsThemAfterARestart) {
    test_support::TempDir dir;
    {
        // The inner scope destroys this table before the second one opens the same directory, so
        // the second can know the choice only from what was stored.
        Table t(dir.path());
        EXPECT_EQ(t.FacesShown(), "two") << "red and black by default";
        // Null shows that the default comes from an absent setting, not from a stored 0.
        EXPECT_TRUE(t.State()["prefs"]["fourcolour"].is_null());
        t.Play({"button Settings", "tap Settingfourcolour", "tap SettingsClose", "tap DeckButton", "wait 1"});
        EXPECT_EQ(t.FacesShown(), "four") << "the cards on the table and the one drawn after";
        EXPECT_EQ(t.State()["prefs"]["fourcolour"], 1);
    }
    Table restarted(dir.path());
    EXPECT_EQ(restarted.FacesShown(), "four");
    // The same switch tapped again must lead back, this time starting from a restored setting.
    restarted.Play({"button Settings", "tap Settingfourcolour", "tap SettingsClose", "frames 1"});
    EXPECT_EQ(restarted.FacesShown(), "two");
}

TEST(DeckColours, TheRulesStillGoByRedAndBlack) {
    Table t;
    t.game.engine().prefs().SetInt(DeckColours::kFourColourKey, 1);
    // A blue diamond onto a green club: red on black.
    t.Play({"drag D6 C7", "wait 1", "drag S6 C7", "wait 1"});
    EXPECT_EQ(t.Parent("D6")->name, "C7");
    // S6 was laid in the third column, so finding Bottom2 still its parent means the drag changed
    // nothing.
    EXPECT_EQ(t.Parent("S6")->name, "Bottom2") << "black on black is refused";
}

TEST(DeckColours, ClubsShowGreenAndDiamondsBlueOnScreen) {
    // Both schemes go through the same measurements, each on a new table, so a colour test that
    // matched everything would fail in one of the passes.
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "four colours" : "red and black");
        Table t;
        if (four) {
            t.game.engine().prefs().SetInt(DeckColours::kFourColourKey, 1);
            // The setting is written directly here, not through the settings button, so the
            // repaint is asked for by hand before the frame is drawn.
            t.game.scene().FindObjectOfType<DeckColours>()->Apply();
        }
        t.game.Frames(1);
        const ScenePicture shot = ScenePicture::Draw(t.game.engine());
        // The middle of each card, where its pip lies, clear of the rounded corners that show the felt.
        const auto top = [&](const std::string& card) {
            // For a card 100 pixels wide with its left edge at x 200, the area counted runs from x
            // 220 to 280; in height it takes the middle two fifths.
            const engine::Rect r = t.OnScreen(card);
            return engine::Rect{r.x + r.width * 0.2f, r.y + r.height * 0.3f, r.width * 0.6f, r.height * 0.4f};
        };
        const int clubGreen = shot.Count(top("C7"), Green), diamondBlue = shot.Count(top("D6"), Blue);
        const int diamondRed = shot.Count(top("D6"), Red), heartRed = shot.Count(top("H5"), Red);
        // Checked in both passes, as hearts are red in either scheme; it also shows that the
        // picture really holds the cards.
        EXPECT_GT(heartRed, 100) << "hearts stay red";
        if (four) {
            // The expected colour needs only a fair patch of pixels, but the other scheme's colour
            // must be wholly absent: a single pixel of it fails the test.
            EXPECT_GT(clubGreen, 100);
            EXPECT_GT(diamondBlue, 100);
            EXPECT_EQ(diamondRed, 0);
        } else {
            EXPECT_EQ(clubGreen, 0);
            EXPECT_EQ(diamondBlue, 0);
            EXPECT_GT(diamondRed, 100);
        }
    }
}
