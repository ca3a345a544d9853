#pragma once
// The game's pictures and sounds, registered into an engine's resources under the paths the scene and
// the table load them by. Every card-sized picture gets the same size, so that faces, backs and bases
// line up everywhere.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"

class SceneAssets {
  public:
    // The 52 face sprites in canonical order.
    static constexpr const char* kFaceSheet = "NewCardSmall";
    // The same in four colours (clubs green, diamonds blue), under the same card names.
    static constexpr const char* kFourColourFaceSheet = "NewCardSmallFourColour";
    static constexpr const char* kCardBack = "CardBack";
    static constexpr const char* kBaseColumn = "BaseColumn";
    static constexpr const char* kBaseFoundation = "BaseFoundation";
    static constexpr const char* kBaseStock = "BaseStock";
    static constexpr const char* kBaseRestack = "BaseRestack";
    static constexpr const char* kFocusRing = "FocusRing";
    // The menu's pictures; each fills the rectangle of its control.
    static constexpr const char* kButonAcik = "ButonAcik";
    static constexpr const char* kButonKapali = "ButonKapali";
    static constexpr const char* kIconNewGame = "IconNewGame";
    static constexpr const char* kIconUndo = "IconUndo";
    static constexpr const char* kIconUndoAll = "IconUndoAll";
    static constexpr const char* kIconRedo = "IconRedo";
    static constexpr const char* kIconPause = "IconPause";
    static constexpr const char* kIconPlay = "IconPlay";
    static constexpr const char* kIconSound = "IconSound";
    static constexpr const char* kIconAutoFinish = "IconAutoFinish";
    static constexpr const char* kIconQuit = "IconQuit";
    static constexpr const char* kIconLeaderboard = "IconLeaderboard";
    static constexpr const char* kIconAccount = "IconAccount";
    static constexpr const char* kIconClose = "IconClose";
    static constexpr const char* kIconStatistics = "IconStatistics";
    static constexpr const char* kIconSettings = "IconSettings";
    static constexpr const char* kIconSignOut = "IconSignOut";
    static constexpr const char* kIconMore = "IconMore";
    static constexpr const char* kIconHint = "IconHint";
    static constexpr const char* kHintOutline = "HintOutline";
    static constexpr const char* kPanel = "Panel";
    static constexpr const char* kChartBar = "ChartBar";
    static constexpr const char* kBackground = "Background";
    // The table's sound clips, in the order of its clip list.
    static constexpr const char* kDealClip = "deal";
    static constexpr const char* kCardClip = "card";
    static constexpr const char* kUndoClip = "undo";
    // A card in local units: 150 x 210 pixel art, shown 0.68 x 0.95 world units at the bases' scale 1/7.
    static constexpr engine::Vec2 kCardSize{4.75f, 6.65f};
    // World size of the other pictures (buttons, panels, background) at scale 1.
    static constexpr float kPixelsPerUnit = 100;

    // Adds everything once per engine; later calls (every load of the game scene) change nothing.
    static void Register(engine::Resources& resources);

  private:
    struct Artwork {
        std::vector<engine::Sprite> faces;  // canonical order
        std::vector<engine::Sprite> fourColourFaces;
        std::vector<engine::Sprite> pictures;  // back, bases, buttons and panels, each named by its path
        std::vector<engine::AudioClip> clips;  // each named by its resource path, made when first played
    };
    static Artwork MakeArtwork();
};
