#include "art/CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "art/Icons.h"
#include "art/RankGlyphs.h"
#include "art/SuitShapes.h"
#include "platform/engine/Noise.h"
#include "platform/render/Painter.h"

namespace engine {
namespace {

// All layout is in card units: one unit is one pixel at scale 1.
constexpr float kW = CardArt::kCardWidth, kH = CardArt::kCardHeight;
constexpr float kCardRadius = 10, kCardEdge = 1.5f;

constexpr std::array<const char*, 13> kValues{"A", "2", "3",  "4", "5", "6", "7",
                                              "8", "9", "10", "J", "Q", "K"};
constexpr std::size_t kAce = 0, kJack = 10;  // positions in kValues
constexpr std::array<char, 4> kSuitLetters{'C', 'H', 'S', 'D'};
constexpr std::array<Suit, 4> kSuits{Suit::Clubs, Suit::Hearts, Suit::Spades, Suit::Diamonds};

constexpr Pixel kRed{198, 30, 44, 255};
constexpr Pixel kBlack{26, 29, 36, 255};
// The four-colour deck's clubs and diamonds: dark enough on white to read as far as red and black do.
constexpr Pixel kGreen{22, 128, 52, 255};
constexpr Pixel kBlue{24, 78, 200, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kEdgeGrey{160, 166, 176, 255};
constexpr Pixel kCream{251, 244, 226, 255};
constexpr Pixel kGold{201, 160, 72, 255};
constexpr Pixel kBackBlue{22, 52, 128, 255};
constexpr Pixel kLatticeBlue{88, 128, 206, 255};
constexpr Pixel kIconInk{246, 248, 250, 255};

// The corner index: rank on top, a small suit under it, the pair turned round in the far corner.
constexpr float kIndexX = 21, kIndexTop = 9, kRankHeight = 34, kRankStroke = 5.6f;
constexpr float kIndexSuitSize = 22, kIndexSuitY = 60;
// A second small suit in the top-right corner, so that a card covered all but its top strip still
// shows its suit.
constexpr Point kCornerSuit{kW - 22, 24};
constexpr float kTwoLetterSqueeze = 0.72f;  // lets "10" take the room of one letter

Pixel WithAlpha(Pixel p, std::uint8_t alpha) {
    p.a = alpha;
    return p;
}

Pixel SuitColour(Suit suit, bool fourColour) {
    if (fourColour && suit == Suit::Clubs) return kGreen;
    if (fourColour && suit == Suit::Diamonds) return kBlue;
    return IsRed(suit) ? kRed : kBlack;
}

int Pixels(float units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

Image EmptyImage(float width, float height, float scale) {
    return Image::Filled(Pixels(width, scale), Pixels(height, scale));
}

Painter PainterOn(Image& image, float scale) {
    Painter painter(image);
    painter.SetTransform(scale, {});
    return painter;
}

Path RankInk(std::string_view rank, Point topCentre, float height, float stroke) {
    float squeeze = rank.size() > 1 ? kTwoLetterSqueeze : 1;
    return Painter::StrokeOutline(RankGlyphs(rank, topCentre, height, stroke, squeeze).strokes, stroke);
}

// A shape drawn once into a picture of its own and then blended onto every card that shows it.
struct Stamp {
    Image image;
    int x = 0, y = 0;  // where its top-left pixel goes on the card
};

Stamp MakeStamp(const Path& solid, Pixel colour, float scale) {
    Rect b = solid.Bounds();
    int x0 = static_cast<int>(std::floor(b.x * scale)), y0 = static_cast<int>(std::floor(b.y * scale));
    int x1 = static_cast<int>(std::ceil((b.x + b.width) * scale)),
        y1 = static_cast<int>(std::ceil((b.y + b.height) * scale));
    Stamp stamp{Image::Filled(x1 - x0, y1 - y0), x0, y0};
    Painter painter(stamp.image);
    painter.SetTransform(scale, {-static_cast<float>(x0), -static_cast<float>(y0)});
    painter.Fill(solid, colour);
    return stamp;
}

void DrawStamp(Painter& painter, const Stamp& stamp) { painter.DrawImage(stamp.image, stamp.x, stamp.y); }

// The stamp where it was made and again turned half round about the centre of the card.
void DrawStampTwice(Painter& painter, const Stamp& stamp, const Image& card) {
    DrawStamp(painter, stamp);
    painter.DrawImage(stamp.image, card.width - stamp.x - stamp.image.width,
                      card.height - stamp.y - stamp.image.height, ImageTurn::Half);
}

// A white card with its grey edge: the ground of the faces and of the back.
Image BlankCard(float scale) {
    Image blank = EmptyImage(kW, kH, scale);
    PainterOn(blank, scale).FillRoundedRect({0, 0, kW, kH}, kCardRadius, kWhite, kCardEdge, kEdgeGrey);
    return blank;
}

// A stamp drawn the first time a face needs it: the first frame shows only a few faces, so the kit
// need not draw the pieces of all 52 up front.
class LazyStamp {
  public:
    template <class Make>
    const Stamp& Get(const Make& make) const {
        std::call_once(made_, [&] { stamp_.emplace(make()); });
        return *stamp_;
    }

  private:
    mutable std::once_flag made_;
    mutable std::optional<Stamp> stamp_;
};

// The pieces that many faces share, each drawn once.
class FaceKit {
  public:
    FaceKit(float scale, bool fourColour) : scale_(scale), blank_(BlankCard(scale)) {
        for (std::size_t s = 0; s < kSuits.size(); ++s) inks_[s] = SuitColour(kSuits[s], fourColour);
    }

    Image Face(std::size_t suitIndex, std::size_t valueIndex) const {
        Suit suit = kSuits[suitIndex];
        Pixel ink = inks_[suitIndex];
        Image face = blank_;
        Painter painter = PainterOn(face, scale_);
        DrawStampTwice(painter, RankStamp(valueIndex, suitIndex), face);
        DrawStampTwice(painter, SuitStamp(indexSuits_, suitIndex, {kIndexX, kIndexSuitY}, kIndexSuitSize),
                       face);
        DrawStampTwice(painter, SuitStamp(cornerSuits_, suitIndex, kCornerSuit, kIndexSuitSize), face);
        if (valueIndex == kAce) {
            DrawStamp(painter, SuitStamp(aces_, suitIndex, {kW / 2, kH / 2}, 84));
        } else if (valueIndex < kJack) {
            DrawStamp(painter, SuitStamp(pips_, suitIndex, {kW / 2, kH / 2}, 70));
        } else {
            DrawCourt(painter, suit, ink, kValues[valueIndex]);
        }
        return face;
    }

  private:
    const Stamp& RankStamp(std::size_t valueIndex, std::size_t suitIndex) const {
        return ranks_[valueIndex][suitIndex].Get([&] {
            Path ink = RankInk(kValues[valueIndex], {kIndexX, kIndexTop}, kRankHeight, kRankStroke);
            return MakeStamp(ink, inks_[suitIndex], scale_);
        });
    }

    const Stamp& SuitStamp(const std::array<LazyStamp, 4>& stamps, std::size_t suitIndex, Point centre,
                           float size) const {
        return stamps[suitIndex].Get(
            [&] { return MakeStamp(SuitShape(kSuits[suitIndex], centre, size), inks_[suitIndex], scale_); });
    }

    // A framed panel between the corner indices with the letter large and the suit above and below.
    static void DrawCourt(Painter& painter, Suit suit, Pixel ink, std::string_view letter) {
        Rect frame{42, 14, kW - 84, kH - 28};
        painter.FillRoundedRect(frame, 6, kCream, 2, ink);
        painter.StrokeRoundedRect({frame.x + 5, frame.y + 5, frame.width - 10, frame.height - 10}, 3, 1.2f,
                                  kGold);
        painter.Fill(RankInk(letter, {kW / 2, kH / 2 - 29}, 58, 8), ink);
        Path suits = SuitShape(suit, {kW / 2, 47}, 26);
        suits.Append(SuitShape(suit, {kW / 2, kH - 47}, -26));
        painter.Fill(suits, ink);
    }

    float scale_;
    Image blank_;
    std::array<Pixel, 4> inks_;                                   // by suit
    std::array<std::array<LazyStamp, 4>, kValues.size()> ranks_;  // by value, then suit
    std::array<LazyStamp, 4> indexSuits_, cornerSuits_, pips_, aces_;
};

// Made when the first face is drawn, then shared by all of them.
class SharedFaceKit {
  public:
    SharedFaceKit(float scale, bool fourColour) : scale_(scale), fourColour_(fourColour) {}
    const FaceKit& Get() {
        std::call_once(made_, [this] { kit_.emplace(scale_, fourColour_); });
        return *kit_;
    }

  private:
    float scale_;
    bool fourColour_;
    std::once_flag made_;
    std::optional<FaceKit> kit_;
};

Image CardBack(float scale) {
    Image back = BlankCard(scale);
    Painter painter = PainterOn(back, scale);
    painter.FillRoundedRect({7, 7, kW - 14, kH - 14}, 6, kBackBlue);
    Rect inner{12, 12, kW - 24, kH - 24};
    Path lattice;
    for (float d = -kH; d < kW; d += 9) {
        lattice.MoveTo({d, 0}).LineTo({d + kH, kH});
        lattice.MoveTo({d, kH}).LineTo({d + kH, 0});
    }
    painter.ClipTo(Path().AddRoundedRect(inner, 4));
    painter.Stroke(lattice, 1.2f, kLatticeBlue, LineCap::Butt);
    painter.ResetClip();
    painter.StrokeRoundedRect(inner, 4, 1.5f, kWhite);

    Point centre{kW / 2, kH / 2};
    painter.FillCircle(centre, 18, kBackBlue);
    painter.Stroke(Path().AddCircle(centre, 18), 1.5f, kWhite);
    std::vector<Point> star;  // four long points and four short ones between them
    for (int i = 0; i < 8; ++i) {
        float r = i % 2 == 0 ? 12.0f : 4.0f;
        star.push_back(PointOnEllipse(centre, r, r, 90.0f + 45.0f * static_cast<float>(i)));
    }
    painter.FillPolygon(star, kWhite);
    return back;
}

Image ColumnBase(float scale) {
    Image base = EmptyImage(kW, kH, scale);
    PainterOn(base, scale)
        .FillRoundedRect({1.5f, 1.5f, kW - 3, kH - 3}, kCardRadius - 1, WithAlpha(kWhite, 22), 3,
                         WithAlpha(kWhite, 120));
    return base;
}

Image WithShape(Image image, const Path& shape, Pixel colour, float scale) {
    PainterOn(image, scale).Fill(shape, colour);
    return image;
}

// The hint's mark round a card: a thick ring in the selection's yellow, clear inside.
Image HintOutline(float scale) {
    Image outline = EmptyImage(kW, kH, scale);
    PainterOn(outline, scale)
        .FillRoundedRect({4, 4, kW - 8, kH - 8}, kCardRadius, {0, 0, 0, 0}, 8, {255, 235, 4, 255});
    return outline;
}

Image ButtonPlate(float scale) {
    Image plate = EmptyImage(CardArt::kButtonSize, CardArt::kButtonSize, scale);
    PainterOn(plate, scale)
        .FillRoundedRect({4, 4, 120, 120}, 28, {20, 26, 34, 170}, 2, WithAlpha(kWhite, 46));
    return plate;
}

// A setting's state, drawn over its button's emblem: on, a green ring round the plate and the emblem
// left clear; off, the emblem dimmed and struck through from corner to corner.
Image SettingMark(bool on, float scale) {
    Image mark = EmptyImage(CardArt::kButtonSize, CardArt::kButtonSize, scale);
    Painter painter = PainterOn(mark, scale);
    constexpr Rect kPlate{4, 4, 120, 120};
    constexpr float kPlateRadius = 28;
    if (on) {
        painter.StrokeRoundedRect(kPlate, kPlateRadius, 12, {52, 199, 89, 230});
        return mark;
    }
    painter.FillRoundedRect(kPlate, kPlateRadius, {12, 14, 18, 150});
    painter.StrokeRoundedRect(kPlate, kPlateRadius, 12, {128, 132, 140, 150});
    painter.StrokeLine({30, 30}, {98, 98}, 20, {12, 14, 18, 255});
    painter.StrokeLine({30, 30}, {98, 98}, 10, {232, 72, 72, 255});
    return mark;
}

float Smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Green felt, lighter in the middle, with a fine fixed grain. The light depends on the distance from
// the centre, u * u + v * v: each column's u * u is worked out once, and each row's v * v once per row.
Image Background(float scale) {
    Image felt = EmptyImage(CardArt::kBackgroundWidth, CardArt::kBackgroundHeight, scale);
    constexpr float kCentre[3] = {40, 124, 70}, kEdge[3] = {12, 56, 32};
    auto squared = [](int i, int size) {
        const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(size) * 2 - 1;
        return f * f;
    };
    std::vector<float> across(static_cast<std::size_t>(felt.width));
    for (int x = 0; x < felt.width; ++x) across[static_cast<std::size_t>(x)] = squared(x, felt.width);
    Noise grain(0x5EEDF317u);
    std::uint8_t* out = felt.rgba.data();
    for (int y = 0; y < felt.height; ++y) {
        const float down = squared(y, felt.height);
        for (const float side : across) {
            const float t = Smoothstep(0.2f, 1.5f, std::sqrt(side + down));
            const float g = grain.Signed() * 3.5f;
            for (int c = 0; c < 3; ++c)
                *out++ = static_cast<std::uint8_t>(
                    std::clamp(kCentre[c] + (kEdge[c] - kCentre[c]) * t + g + 0.5f, 0.0f, 255.0f));
            *out++ = 255;
        }
    }
    return felt;
}

Image Panel(float scale) {
    Image panel = EmptyImage(CardArt::kPanelSize, CardArt::kPanelSize, scale);
    PainterOn(panel, scale)
        .FillRoundedRect({0, 0, CardArt::kPanelSize, CardArt::kPanelSize}, 20, {16, 22, 30, 212}, 2,
                         WithAlpha(kWhite, 40));
    return panel;
}

// A chart's bar in white, for the scene to tint and stretch.
Image ChartBar(float scale) {
    Image bar = EmptyImage(CardArt::kChartBarWidth, CardArt::kChartBarHeight, scale);
    PainterOn(bar, scale)
        .FillRoundedRect({0, 0, CardArt::kChartBarWidth, CardArt::kChartBarHeight}, 6, kWhite);
    return bar;
}

// The keyboard's focus ring: a white band along a card's edge, tinted by its sprite's colour.
Image FocusRing(float scale) {
    constexpr float kBand = 9;
    Image ring = EmptyImage(kW, kH, scale);
    PainterOn(ring, scale).StrokeRoundedRect({0, 0, kW, kH}, kCardRadius + kBand / 2, kBand, kWhite);
    return ring;
}

struct NamedIcon {
    const char* name;
    Icon icon;
};
constexpr std::array<NamedIcon, 17> kButtonIcons{{{"IconNewGame", Icon::NewGame},
                                                  {"IconUndo", Icon::Undo},
                                                  {"IconUndoAll", Icon::UndoAll},
                                                  {"IconRedo", Icon::Redo},
                                                  {"IconPause", Icon::Pause},
                                                  {"IconPlay", Icon::Play},
                                                  {"IconSound", Icon::Sound},
                                                  {"IconAutoFinish", Icon::AutoFinish},
                                                  {"IconQuit", Icon::Quit},
                                                  {"IconLeaderboard", Icon::Leaderboard},
                                                  {"IconClose", Icon::Close},
                                                  {"IconAccount", Icon::Account},
                                                  {"IconStatistics", Icon::Statistics},
                                                  {"IconSettings", Icon::Settings},
                                                  {"IconSignOut", Icon::SignOut},
                                                  {"IconMore", Icon::More},
                                                  {"IconHint", Icon::Hint}}};

}  // namespace

std::string CardArt::FaceName(int index) {
    if (index < 0 || index >= kFaceCount) return {};
    auto i = static_cast<std::size_t>(index);
    return kSuitLetters[i / kValues.size()] + std::string(kValues[i % kValues.size()]);
}

CardArt::CardArt(float scale) : scale_(scale) {
    if (!(scale >= 0.25f && scale <= 8))
        throw std::invalid_argument("CardArt: scale must lie between 0.25 and 8");
    AddFaces(faces_, false, scale);
    AddFaces(fourColourFaces_, true, scale);
    for (int i = 0; i < kFaceCount; ++i) {
        pictures_.push_back(&faces_[static_cast<std::size_t>(i)]);
        names_.push_back(FaceName(i));
    }

    auto card = [&](std::string name, Paint paint) { Add(std::move(name), kW, kH, std::move(paint)); };
    card("CardBack", CardBack);
    card("BaseColumn", ColumnBase);
    card("BaseFoundation", [](float s) {
        return WithShape(ColumnBase(s), RankInk("A", {kW / 2, kH / 2 - 34}, 68, 10), WithAlpha(kWhite, 70),
                         s);
    });
    Alias("BaseStock", "CardBack");
    card("FocusRing", FocusRing);
    card("HintOutline", HintOutline);
    card("BaseRestack", [](float s) {
        return WithShape(ColumnBase(s), IconShape(Icon::Restack, {kW / 2 - 40, kH / 2 - 40, 80, 80}),
                         WithAlpha(kWhite, 150), s);
    });

    auto buttonPicture = [&](std::string name, Paint paint) {
        Add(std::move(name), kButtonSize, kButtonSize, std::move(paint));
    };
    buttonPicture("ButonAcik", [](float s) { return SettingMark(true, s); });
    buttonPicture("ButonKapali", [](float s) { return SettingMark(false, s); });
    for (const NamedIcon& entry : kButtonIcons) {
        buttonPicture(entry.name, [icon = entry.icon](float s) {
            return WithShape(ButtonPlate(s), IconShape(icon, {28, 28, 72, 72}), kIconInk, s);
        });
    }
    Add("Background", kBackgroundWidth, kBackgroundHeight, Background);
    Add("Panel", kPanelSize, kPanelSize, Panel);
    Add("ChartBar", kChartBarWidth, kChartBarHeight, ChartBar);
}

void CardArt::AddFaces(std::deque<LazyImage>& faces, bool fourColour, float scale) {
    const int cardWidth = Pixels(kW, scale), cardHeight = Pixels(kH, scale);
    auto kit = std::make_shared<SharedFaceKit>(scale, fourColour);
    for (int i = 0; i < kFaceCount; ++i) {
        const auto suit = static_cast<std::size_t>(i) / kValues.size(),
                   value = static_cast<std::size_t>(i) % kValues.size();
        faces.emplace_back(cardWidth, cardHeight,
                           [kit, suit, value] { return kit->Get().Face(suit, value); });
    }
}

void CardArt::Add(std::string name, float width, float height, Paint paint) {
    const float scale = scale_;
    // The scale that makes the picture exactly w x h pixels, fitted to its width or else its height.
    auto drawAt = [paint, width, height](int w, int h) -> std::optional<Image> {
        for (float fitted : {static_cast<float>(w) / width, static_cast<float>(h) / height}) {
            if (Pixels(width, fitted) == w && Pixels(height, fitted) == h) return paint(fitted);
        }
        return std::nullopt;
    };
    names_.push_back(std::move(name));
    pictures_.push_back(&others_.emplace_back(
        Pixels(width, scale), Pixels(height, scale), [paint, scale] { return paint(scale); },
        std::move(drawAt)));
}

void CardArt::Alias(std::string name, std::string_view of) {
    const LazyImage* picture = Find(of);
    names_.push_back(std::move(name));
    pictures_.push_back(picture);
}

const LazyImage* CardArt::Find(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? nullptr : pictures_[static_cast<std::size_t>(it - names_.begin())];
}

}  // namespace engine
