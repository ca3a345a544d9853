#pragma once
// Every picture of the game, drawn by code: the 52 card faces, the card back, the empty-pile bases, the
// button pictures, the table background and the menu panel. Pure CPU work with no library behind it,
// so the headless backend and the window backend share the same pictures. Each is drawn when it is
// first asked for (the first frame needs a few, the faces come as cards turn up), so constructing the
// set draws nothing; the faces' shared pieces (ranks, suits) are made with the first face. All but the
// faces can also be drawn straight at another size (LazyImage::PixelsAt), for a screen that shows them
// smaller.
//
// Names: the faces by card name ("CA" ... "DK"), "CardBack", "BaseColumn", "BaseFoundation",
// "BaseStock", "BaseRestack", "FocusRing" (the keyboard's focus, white to be tinted), "HintOutline" (a ring
// round a card), the marks of a setting that is on or off, drawn over its button's icon, "ButonAcik" and
// "ButonKapali", the icons "IconNewGame", "IconUndo", "IconUndoAll", "IconRedo", "IconPause", "IconPlay",
// "IconSound", "IconAutoFinish", "IconQuit", "IconLeaderboard", "IconClose", "IconAccount",
// "IconStatistics", "IconSettings", "IconSignOut", "IconMore", "IconHint", and "Background", "Panel". The
// pictures never change (drawn again, they come out the same); using them from several threads is safe.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/LazyImage.h"

namespace engine {

class CardArt {
  public:
    // Sizes at scale 1, in pixels.
    static constexpr int kCardWidth = 150, kCardHeight = 210;  // faces, back and bases
    static constexpr int kButtonSize = 128;                    // ButonAcik, ButonKapali, Icon*
    static constexpr int kBackgroundWidth = 270, kBackgroundHeight = 480;
    static constexpr int kPanelSize = 96;
    static constexpr int kChartBarWidth = 24, kChartBarHeight = 96;  // ChartBar
    // The panel stretches as a 9-slice: a border this wide (times the scale) keeps its corners whole.
    static constexpr int kPanelBorder = 24;
    static constexpr int kFaceCount = 52;

    // The pictures at `scale` times the sizes above (e.g. 2 for a dense screen). Throws
    // std::invalid_argument unless 0.25 <= scale <= 8.
    explicit CardArt(float scale = 1);
    CardArt(const CardArt&) = delete;
    CardArt& operator=(const CardArt&) = delete;

    // The faces in canonical order: CA, C2 ... CK, HA ... HK, SA ... SK, DA ... DK.
    const std::deque<LazyImage>& Faces() const { return faces_; }
    // The same faces in four colours, for players who confuse red and black: clubs green, diamonds
    // blue, hearts red, spades black; not among Names(), since they share the card names.
    const std::deque<LazyImage>& FourColourFaces() const { return fourColourFaces_; }
    // The picture of that name, or nullptr. "BaseStock" is the "CardBack" picture itself.
    const LazyImage* Find(std::string_view name) const;
    // Every name, the faces first in canonical order.
    const std::vector<std::string>& Names() const { return names_; }

    // The card name of face `index` (0 to 51), e.g. "C10" for 9; empty outside that range.
    static std::string FaceName(int index);

  private:
    // Draws a picture at a scale.
    using Paint = std::function<Image(float scale)>;
    // A picture `width` x `height` pixels at scale 1, drawn at the art's scale, and straight at another
    // size that some scale gives it exactly.
    void Add(std::string name, float width, float height, Paint paint);
    // Another name for a picture already added (the stock's base shows the card back).
    void Alias(std::string name, std::string_view of);

    void AddFaces(std::deque<LazyImage>& faces, bool fourColour, float scale);

    float scale_;
    std::deque<LazyImage> faces_;
    std::deque<LazyImage> fourColourFaces_;
    std::deque<LazyImage> others_;
    std::vector<std::string> names_;          // the faces first
    std::vector<const LazyImage*> pictures_;  // by the index of their name
};

}  // namespace engine
