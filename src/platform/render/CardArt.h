#pragma once
// Every picture of the game, drawn by code at start-up: the 52 card faces, the card back, the
// empty-pile bases, the button pictures, the table background and the menu panel. Pure CPU work with
// no library behind it, so the headless backend and the window backend share the same pictures.
//
// Names: the faces by card name ("CA" ... "DK"), "CardBack", "BaseColumn", "BaseFoundation",
// "BaseStock", "BaseRestack", "ButonAcik", "ButonKapali", the icons "IconNewGame", "IconUndo",
// "IconUndoAll", "IconPause", "IconPlay", "IconSound", "IconAutoFinish", "IconQuit",
// "IconLeaderboard", "IconClose", "IconAccount", and "Background", "Panel".
// The pictures never change after construction; reading them from several threads is safe.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

namespace engine {

class CardArt {
public:
    // Sizes at scale 1, in pixels.
    static constexpr int kCardWidth = 150, kCardHeight = 210;  // faces, back and bases
    static constexpr int kButtonSize = 128;                    // ButonAcik, ButonKapali, Icon*
    static constexpr int kBackgroundWidth = 270, kBackgroundHeight = 480;
    static constexpr int kPanelSize = 96;
    // The panel stretches as a 9-slice: a border this wide (times the scale) keeps its corners whole.
    static constexpr int kPanelBorder = 24;
    static constexpr int kFaceCount = 52;

    // Draws everything at `scale` times the sizes above (e.g. 2 for a dense screen). Throws
    // std::invalid_argument unless 0.25 <= scale <= 8.
    explicit CardArt(float scale = 1);

    // The faces in canonical order: CA, C2 ... CK, HA ... HK, SA ... SK, DA ... DK.
    const std::vector<Image>& Faces() const { return faces_; }
    // The picture of that name, or nullptr.
    const Image* Find(std::string_view name) const;
    // Every name, the faces first in canonical order.
    const std::vector<std::string>& Names() const { return names_; }

    // The card name of face `index` (0 to 51), e.g. "C10" for 9; empty outside that range.
    static std::string FaceName(int index);

private:
    void Add(std::string name, Image image);

    std::vector<Image> faces_;
    std::vector<Image> others_;       // in the order of names_ after the faces
    std::vector<std::string> names_;  // faces_ then others_
};

}  // namespace engine
