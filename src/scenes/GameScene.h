#pragma once
// Scene 1, the game: it plays the part of an editor, making the objects the game finds by name, tag and
// type, setting the fields the scene supplies, and laying the table out for an upright phone.
//
// Objects: "Main Camera" (tag MainCamera), "UIButtons" (the menu component), "Solitaire" (the table and
// its sound source), "UserInput" (the input object), "DeckButton" (tag Deck) with "StockPlace" behind it,
// "HintKeeper" (the hint and the winnable deal's choice) with its outlines "HintFrom" and "HintTo" and
// its message line "HintText", the tableau root "Bottom" holding Bottom0..Bottom6 (tag Bottom), Top0..Top3
// (tag Top), "Canvas" holding "deckCountText" and the top bar "MenuBar", and the card template "Card" (tag
// Card). The bar (MenuBar.h) shows the clock "zamantext", the move counter "harakettext" and one control
// per menu operation, named after it: "ResetScene", "MyUndoThingy", "Redo", "Hint", "Pause",
// "UltimateUndo", "SesEfekti", "OtomatikBitir", "LoadLeaderboard", "Statistics", "Settings",
// "OpenAccount", "HesabiKapat", "myQuit", those it has no room for in the list of its "More" control; with
// the debug option also "DebugTusu", "MyGetLast" and "MyHistoryDebug", in a row between the top row and
// the columns. "FreePlace" marks the free place of the top row, where the deal code's controls lie;
// "TableLayout" and "DeckColours" carry the left-handed and four-colour settings.

#include <functional>

#include "platform/engine/Math.h"
#include "scenes/GameOptions.h"

namespace engine {
class Scene;
}

class GameScene {
  public:
    static constexpr int kBuildIndex = 1;

    // World layout, for a camera of orthographic size 5 (10 world units from the bottom of the screen to
    // its top) at the 1080 x 1920 reference screen, 5.625 units wide.
    static constexpr engine::Vec2 kReferenceScreen{1080, 1920};
    static constexpr float kOrthographicSize = 5;
    // Every base, so that a card looks the same on each pile; with it the waste's local x 4.9 under the
    // stock base is 0.7 world units.
    static constexpr float kBaseScale = 1.0f / 7.0f;
    static constexpr float kColumnPitch = 0.78f;
    // Kept free for the menu at the top and the ad banner at the bottom.
    static constexpr float kMenuBarHeight = 0.8f;
    static constexpr float kBannerHeight = 0.7f;
    // Centres of the stock and foundation row and of the column bases.
    static constexpr float kTopRowY = 3.6f;
    static constexpr float kTableauY = 2.35f;
    // Decorations that a screen's cut-out would cover lie on this layer (the camera skips 4, 8 and 9 there).
    static constexpr int kCutOutLayer = 4;

    static void Build(engine::Scene& scene, const GameOptions& options);
    // The builder to register as the game's scene.
    static std::function<void(engine::Scene&)> Builder(GameOptions options = {});
    // The waste's local x 4.9 under the stock base, in world units.
    static constexpr float kWasteReach = 0.7f;

    // World x of column base i (0 to 6).
    static constexpr float ColumnX(int i) { return (static_cast<float>(i) - 3.0f) * kColumnPitch; }
    // The top row: right-handed, the stock over column 0 (the waste right of it) and foundation k over
    // column 3 + k; left-handed, the stock over column 6 (the waste left of it) and foundation k over
    // column k. Between the waste and the foundations lies a free place, centred in the gap.
    static constexpr float StockX(bool leftHanded) { return ColumnX(leftHanded ? 6 : 0); }
    static constexpr float FoundationX(int k, bool leftHanded) { return ColumnX(leftHanded ? k : 3 + k); }
    static constexpr float FreePlaceX(bool leftHanded) {
        return (StockX(leftHanded) + (leftHanded ? -kWasteReach : kWasteReach) + ColumnX(3)) / 2;
    }
};
