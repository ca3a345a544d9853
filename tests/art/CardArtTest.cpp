/*
 * Draws the card art through engine::CardArt and judges the pixels by colour tests, region
 * comparisons and sizes, with no stored reference pictures. Tests that only read share the one
 * CardArt from Art(), reach a picture through Pixels(), Face() or Named(), and count the pixels
 * that a colour test accepts. Tests that need undrawn pictures, another scale or a second
 * independent drawing build their own CardArt, because whatever is drawn through the shared one
 * stays in memory for the tests after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "art/CardArt.h"

namespace {

using engine::CardArt;
using engine::Image;
using engine::LazyImage;
using engine::Pixel;

// Card size at scale 1. The fixed pixel positions in the tests, such as the 40 x 48 corner, belong
// to this scale and would miss their marks on a larger set.
constexpr int kW = CardArt::kCardWidth, kH = CardArt::kCardHeight;

// Built once: every test reads the same pictures.
const CardArt& Art() {
    // Made on the first call and kept until the program ends, so references and addresses taken
    // from it hold across tests.
    static const CardArt art;
    return art;
}

// The picture's pixels; they stay in memory since nothing here lets go of them.
const Image& Pixels(const LazyImage& image) { return *image.Pixels(); }
// The index is suit * 13 + value, both counted from 0: 22 is suit 1, value 9, the face H10. It
// must lie in 0..51.
const Image& Face(std::size_t index) { return Pixels(Art().Faces()[index]); }
// The name must exist in the given art: Find() returns null for an unknown one and the result is
// not checked here. The reference is good only while that art keeps the picture in memory.
const Image& Named(const CardArt& art, const std::string& name) { return Pixels(*art.Find(name)); }

// Alpha above 128 leaves out faint edge pixels. Red blended into white drops out too: (200, 20,
// 40) counts, but halfway to white it is about (228, 138, 148) and fails on green and blue.
bool IsRed(Pixel p) { return p.a > 128 && p.r > 150 && p.g < 100 && p.b < 110; }
// Compares the channels with each other instead of with fixed levels, so light and dark blues both
// count while white, grey and black, whose channels are equal, do not.
bool IsBlue(Pixel p) { return p.a > 128 && p.b > p.r + 40 && p.b > p.g + 20; }
// One channel under 200 is enough, so red ink counts through its low green and blue although its
// red is high.
bool IsInk(Pixel p) { return p.a > 128 && (p.r < 200 || p.g < 200 || p.b < 200); }  // not white

// The rectangle excludes x1 and y1: 28, 28, 100, 100 covers 72 x 72 pixels. It must lie inside the
// image. A lambda can serve as the test as long as it captures nothing, since only then does it
// convert to a function pointer.
int Count(const Image& image, int x0, int y0, int x1, int y1, bool (*test)(Pixel)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(image.At(x, y));
    return n;
}
int CountAll(const Image& image, bool (*test)(Pixel)) {
    return Count(image, 0, 0, image.width, image.height, test);
}

// Exact, without tolerance: one differing pixel gives false. Both images must cover the rectangle,
// as their sizes are not compared.
bool SameRegion(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(a.At(x, y) == b.At(x, y))) return false;
    return true;
}

TEST(CardArt, FacesComeInCanonicalOrderAndAreFoundByCardName) {
    const CardArt& art = Art();
    // Stops the test on a wrong count, because the checks below index the faces up to 51.
    ASSERT_EQ(art.Faces().size(), 52u);
    for (const LazyImage& face : art.Faces()) {
        EXPECT_EQ(face.width(), kW);
        EXPECT_EQ(face.height(), kH);
        EXPECT_EQ(Pixels(face).width, kW);
        // Four bytes a pixel and no padding between rows.
        EXPECT_EQ(Pixels(face).rgba.size(), static_cast<std::size_t>(kW * kH * 4));
    }
    struct Case {
        int index;
        const char* name;
    };
    // Takes the ends of the suits and two tens, whose names are three characters long. The suits
    // follow each other as C, H, S, D with 13 faces each, so SA is 2 * 13 = 26.
    for (Case c : {Case{0, "CA"},
                   {1, "C2"},
                   {9, "C10"},
                   {12, "CK"},
                   {13, "HA"},
                   {22, "H10"},
                   {26, "SA"},
                   {39, "DA"},
                   {51, "DK"}}) {
        EXPECT_EQ(CardArt::FaceName(c.index), c.name);
        EXPECT_EQ(art.Names()[static_cast<std::size_t>(c.index)], c.name);
        // Compares addresses, not pixels: a face found by name must be the very entry of Faces(),
        // so that drawing it through one is seen through the other.
        EXPECT_EQ(art.Find(c.name), &art.Faces()[static_cast<std::size_t>(c.index)]) << c.name;
    }
    // Just past the end and just before the start both give an empty name instead of throwing.
    EXPECT_EQ(CardArt::FaceName(52), "");
    EXPECT_EQ(CardArt::FaceName(-1), "");
    EXPECT_EQ(art.Find("C1"), nullptr);
    EXPECT_EQ(art.Find("cardback"), nullptr) << "names are exact";
}

// Whole faces are compared in all 52 * 51 / 2 = 1326 pairs. The corners are compared only within a
// suit, because the same value in two suits, such as C7 and S7, may show the same rank there.
TEST(CardArt, EveryFaceIsDistinctAndRanksDifferInTheCorner) {
    const std::size_t count = Art().Faces().size();
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            EXPECT_FALSE(Face(i) == Face(j))
                << CardArt::FaceName(static_cast<int>(i)) << " = " << CardArt::FaceName(static_cast<int>(j));
    // The corner alone tells the rank: within a suit no two values share it.
    for (std::size_t suit = 0; suit < 4; ++suit)
        for (std::size_t a = 0; a < 13; ++a)
            for (std::size_t b = a + 1; b < 13; ++b)
                EXPECT_FALSE(SameRegion(Face(suit * 13 + a), Face(suit * 13 + b), 0, 0, 40, 48))
                    << CardArt::FaceName(static_cast<int>(suit * 13 + a));
}

TEST(CardArt, RedSuitsAreRedAndBlackSuitsHaveNoRed) {
    for (int i = 0; i < 52; ++i) {
        const Image& face = Face(static_cast<std::size_t>(i));
        std::string name = CardArt::FaceName(i);
        bool red = name[0] == 'H' || name[0] == 'D';
        int reds = CountAll(face, IsRed);
        if (red) {
            EXPECT_GT(reds, 200) << name;
        } else {
            // Holds for the court cards too: a single pixel of CK or SK that IsRed accepts fails
            // the test.
            EXPECT_EQ(reds, 0) << name;
        }
    }
}

TEST(CardArt, FacesAreOpaqueRoundedCardsWithTheRankInTheCornerTwice) {
    const Image& back = Named(Art(), "CardBack");
    for (int i = 0; i < 52; ++i) {
        const Image& face = Face(static_cast<std::size_t>(i));
        std::string name = CardArt::FaceName(i);
        // Alpha 0 in the outermost pixels is what shows the corners are rounded. The points
        // checked next, near the top edge and in the middle, must be opaque, so the card cannot
        // pass by being empty.
        for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}}) {
            EXPECT_EQ(face.At(x, y).a, 0) << name << " corner " << x << "," << y;
        }
        EXPECT_EQ(face.At(kW / 2, 3).a, 255) << name;
        EXPECT_EQ(face.At(kW / 2, kH / 2).a, 255) << name;
        EXPECT_GT(Count(face, 4, 6, 40, 46, IsInk), 60) << name << ": rank in the top-left";
        EXPECT_GT(Count(face, 8, 48, 34, 72, IsInk), 40) << name << ": suit under the rank";
        // The bottom-right index is the top-left one turned half round.
        for (int y = 6; y < 72; ++y) {
            // A half turn takes (x, y) to (kW - 1 - x, kH - 1 - y), so (4, 6) is held against (kW
            // - 5, kH - 7). The summed difference of up to 6 lets edge pixels round differently
            // but not a mark be moved or missing.
            for (int x = 4; x < 36; ++x) {
                Pixel a = face.At(x, y), b = face.At(kW - 1 - x, kH - 1 - y);
                ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 6)
                    << name << " " << x << "," << y;
            }
        }
        // The middle shows the card, never the back's blue pattern.
        EXPECT_EQ(Count(face, kW / 2 - 20, kH / 2 - 20, kW / 2 + 20, kH / 2 + 20, IsBlue), 0) << name;
    }
    // The counterpart of the zero above: the same 40 x 40 window on the back must give over 600 of
    // its 1600 pixels, which proves that IsBlue does recognise the pattern.
    EXPECT_GT(Count(back, kW / 2 - 20, kH / 2 - 20, kW / 2 + 20, kH / 2 + 20, IsBlue), 600);
}

TEST(CardArt, EveryNamedPictureHasItsSize) {
    const CardArt& art = Art();
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"CardBack", kW, kH},         {"BaseColumn", kW, kH},
                          {"BaseFoundation", kW, kH},   {"BaseStock", kW, kH},
                          {"BaseRestack", kW, kH},      {"FocusRing", kW, kH},
                          {"ButonAcik", 128, 128},      {"ButonKapali", 128, 128},
                          {"IconNewGame", 128, 128},    {"IconUndo", 128, 128},
                          {"IconUndoAll", 128, 128},    {"IconRedo", 128, 128},
                          {"IconPause", 128, 128},      {"IconPlay", 128, 128},
                          {"IconSound", 128, 128},      {"IconAutoFinish", 128, 128},
                          {"IconQuit", 128, 128},       {"IconLeaderboard", 128, 128},
                          {"IconClose", 128, 128},      {"IconAccount", 128, 128},
                          {"IconStatistics", 128, 128}, {"IconSettings", 128, 128},
                          {"IconSignOut", 128, 128},    {"IconMore", 128, 128},
                          {"IconHint", 128, 128},       {"HintOutline", 150, 210},
                          {"Background", 270, 480},     {"Panel", 96, 96},
                          {"ChartBar", 24, 96}};
    for (const Case& c : cases) {
        const LazyImage* image = art.Find(c.name);
        // Stops here on a missing picture, since the lines below dereference the pointer.
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->width(), c.width) << c.name;
        EXPECT_EQ(image->height(), c.height) << c.name;
        EXPECT_EQ(Pixels(*image).width, c.width) << c.name << ": drawn at the size it gives";
        EXPECT_EQ(Pixels(*image).height, c.height) << c.name;
    }
    // Ties the table to the art: a picture added to CardArt fails here until it gets a row above.
    EXPECT_EQ(art.Names().size(), 52u + std::size(cases));
}

TEST(CardArt, ButtonsAreLightIconsOnATranslucentPlate) {
    const CardArt& art = Art();
    std::vector<const Image*> icons;
    for (const std::string& name : art.Names()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. It passes over ButonAcik and ButonKapali, which are marks and not buttons.
        if (name.rfind("Icon", 0) != 0) continue;
        const Image& button = Named(art, name);
        EXPECT_EQ(button.At(0, 0).a, 0) << name;
        // Halfway down and left of the emblem's 28..100, so this reads the bare plate.
        Pixel plate = button.At(14, 64);
        EXPECT_GT(plate.a, 100) << name;
        EXPECT_LT(plate.a, 255) << name << ": the plate lets the table show through";
        auto light = [](Pixel p) { return p.a > 200 && p.r > 220 && p.g > 220 && p.b > 220; };
        EXPECT_GT(Count(button, 28, 28, 100, 100, light), 300) << name;
        icons.push_back(&button);
    }
    // Every pair must differ, so no two buttons can end up with the same emblem.
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j) EXPECT_FALSE(*icons[i] == *icons[j]);
}

// ButonAcik and ButonKapali lie over a button's icon (its emblem in 28..100 of 128): on leaves the
// emblem clear inside a green ring, off dims it and strikes it through from corner to corner.
TEST(CardArt, TheSettingMarksLeaveTheIconClearWhenOnAndStrikeItThroughWhenOff) {
    const CardArt& art = Art();
    const Image& on = Named(art, "ButonAcik");
    const Image& off = Named(art, "ButonKapali");
    auto green = [](Pixel p) { return p.a > 200 && p.g > 150 && p.r < 120 && p.b < 140; };
    auto clear = [](Pixel p) { return p.a == 0; };
    EXPECT_GT(CountAll(on, green), 1000) << "a green ring";
    // The window takes in the emblem with 4 pixels to spare on each side. The count must equal its
    // whole area, so a single covered pixel fails.
    EXPECT_EQ(Count(on, 24, 24, 104, 104, clear), 80 * 80) << "nothing over the emblem";
    EXPECT_EQ(CountAll(off, green), 0);
    EXPECT_EQ(on.At(0, 0).a, 0);
    EXPECT_EQ(off.At(0, 0).a, 0);
    // Nine points on the diagonal from top left to bottom right, 32, 40 and so on up to 96.
    for (int t = 32; t <= 96; t += 8) EXPECT_EQ(off.At(t, t).a, 255) << "the stroke at " << t;
    // The mirror image of the stroke's lower end: inside the emblem but off the diagonal, so only
    // the dimming covers it.
    EXPECT_GT(off.At(96, 32).a, 100) << "the rest of the emblem dimmed";
    EXPECT_LT(off.At(96, 32).a, 255) << "but still seen";
}

TEST(CardArt, BasesAreTranslucentOutlinesAndTheStockShowsTheBack) {
    const CardArt& art = Art();
    const Image& column = Named(art, "BaseColumn");
    EXPECT_EQ(column.At(0, 0).a, 0);
    EXPECT_GT(column.At(kW / 2, 3).a, 60) << "the outline";
    EXPECT_LT(column.At(kW / 2, 3).a, 255);
    EXPECT_LT(column.At(kW / 2, kH / 2).a, 40) << "the inside stays clear";
    for (const char* marked : {"BaseFoundation", "BaseRestack"}) {
        const Image& base = Named(art, marked);
        // The mark must change the middle 60 x 60 pixels, while the top 20 rows stay those of the
        // plain column.
        EXPECT_FALSE(SameRegion(base, column, kW / 2 - 30, kH / 2 - 30, kW / 2 + 30, kH / 2 + 30)) << marked;
        EXPECT_TRUE(SameRegion(base, column, 0, 0, kW, 20)) << marked;
    }
    // Both names lead to one LazyImage, so drawing or releasing it under one name holds for the
    // other.
    EXPECT_EQ(art.Find("BaseStock"), art.Find("CardBack")) << "one picture, drawn once";
}

TEST(CardArt, BackgroundIsOpaqueFeltDarkerTowardsTheEdgesWithAFixedGrain) {
    const Image& felt = Named(Art(), "Background");
    EXPECT_EQ(CountAll(felt, [](Pixel p) { return p.a == 255 && p.g > p.r && p.g > p.b; }),
              felt.width * felt.height);
    // Compares the middle of the 270 x 480 picture with a point close to its corner.
    EXPECT_GT(felt.At(135, 240).g, felt.At(2, 2).g + 30);
    int changes = 0;
    // Looks at 70 neighbouring pairs along the middle row. More than 20 must differ.
    for (int x = 100; x < 170; ++x) changes += !(felt.At(x, 240) == felt.At(x + 1, 240));
    EXPECT_GT(changes, 20) << "grain, not a flat fill";
    // The temporary CardArt draws its own felt and lives until the end of the statement, long
    // enough for the comparison. Grain seeded differently for each object would fail here.
    EXPECT_TRUE(CardArt().Find("Background")->Pixels()->rgba == felt.rgba) << "the same every start";
}

TEST(CardArt, ScaleMultipliesEverySizeAndRejectsNonsense) {
    CardArt big(2);
    EXPECT_EQ(big.Faces()[0].width(), 2 * kW);
    EXPECT_EQ(big.Faces()[0].height(), 2 * kH);
    EXPECT_EQ(Pixels(big.Faces()[0]).width, 2 * kW);
    EXPECT_EQ(big.Find("ButonAcik")->width(), 256);
    EXPECT_EQ(Pixels(*big.Find("Panel")).height, 192);
    // 0.1 is positive and still refused, so the scale has a lower bound above it. The braces
    // matter: CardArt(bad) as a statement would declare a variable named bad at the default scale
    // and throw nothing.
    for (float bad : {0.0f, -1.0f, 0.1f, 9.0f}) EXPECT_THROW(CardArt{bad}, std::invalid_argument) << bad;
}

TEST(CardArt, NothingIsDrawnUntilAskedForAndARedrawnPictureIsTheSame) {
    // Its own art, because the shared one may already hold pictures drawn by other tests.
    CardArt art;
    for (const std::string& name : art.Names()) EXPECT_FALSE(art.Find(name)->InMemory()) << name;
    const LazyImage& queen = *art.Find("HQ");
    // This share keeps the first pixels alive past Release(), so they can be held against the
    // second drawing. InMemory() still turns false, as it does not count shares held outside.
    std::shared_ptr<const Image> first = queen.Pixels();
    EXPECT_TRUE(queen.InMemory());
    EXPECT_FALSE(art.Find("HK")->InMemory()) << "one face drawn, not all";
    queen.Release();
    EXPECT_FALSE(queen.InMemory());
    EXPECT_TRUE(*queen.Pixels() == *first) << "drawn again, the same";
}

// The four-colour faces: hearts and spades as in the red-and-black deck, clubs in green and diamonds in
// blue instead of black and red, for every value.
TEST(CardArt, TheFourColourFacesPaintClubsGreenAndDiamondsBlueAndLeaveTheOthers) {
    const CardArt& art = Art();
    ASSERT_EQ(art.FourColourFaces().size(), 52u);
    const auto green = [](Pixel p) { return p.a > 128 && p.g > 90 && p.g > p.r + 50 && p.g > p.b + 30; };
    const auto dark = [](Pixel p) { return p.a > 128 && p.r < 60 && p.g < 60 && p.b < 60; };
    for (int i = 0; i < 52; ++i) {
        const std::string name = CardArt::FaceName(i);
        const Image& two = Face(static_cast<std::size_t>(i));
        const Image& four = Pixels(art.FourColourFaces()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(four.width, two.width) << name;
        EXPECT_EQ(four.height, two.height) << name;
        switch (name[0]) {
            case 'H':
            case 'S':
                // Identical pixel for pixel, not merely the same colours.
                EXPECT_TRUE(four == two) << name;
                break;
            case 'C':
                EXPECT_GT(CountAll(four, green), 200) << name;
                // No pixel may have all three channels under 60, in the court cards' pictures
                // either.
                EXPECT_EQ(CountAll(four, dark), 0) << name << ": no black ink left";
                break;
            case 'D':
                EXPECT_GT(CountAll(four, IsBlue), 200) << name;
                EXPECT_EQ(CountAll(four, IsRed), 0) << name << ": no red ink left";
                break;
        }
    }
}

}  // namespace

// Shown smaller, a picture is drawn straight at the size asked: the same pixels as the art made at the
// scale that gives that size, handed out without being kept. The faces, and a size no one scale gives
// both sides of, are left to the resampler.
TEST(CardArt, APictureShownSmallerIsDrawnAtThatSizeByTheScaleThatGivesIt) {
    struct Case {
        const char* name;
        int width, height;
        float scale;  // the scale that gives width x height
    };
    // Each scale comes from one side and must give the other as well: the ChartBar's 80 / 96 makes
    // its width 24 * 80 / 96 = 20.
    const Case cases[] = {{"CardBack", 131, 183, 131.0f / kW},
                          {"BaseFoundation", 131, 183, 131.0f / kW},
                          {"IconUndo", 126, 126, 126.0f / 128},
                          {"Panel", 84, 84, 84.0f / 96},
                          {"ChartBar", 20, 80, 80.0f / 96}};
    // A fresh art, so that a picture found in memory below could only have been put there by
    // PixelsAt().
    CardArt art;
    for (const Case& c : cases) {
        const LazyImage& image = *art.Find(c.name);
        const std::optional<Image> drawn = image.PixelsAt(c.width, c.height);
        ASSERT_TRUE(drawn.has_value()) << c.name;
        EXPECT_EQ(drawn->width, c.width) << c.name;
        EXPECT_EQ(drawn->height, c.height) << c.name;
        const CardArt scaled(c.scale);
        EXPECT_TRUE(*drawn == Named(scaled, c.name)) << c.name << ": as drawn at that scale";
        EXPECT_FALSE(image.InMemory()) << c.name << ": nothing kept";
    }
    // The first case pairs a width of 131 with a height of 183, so 150 would need a different
    // scale for the height.
    EXPECT_FALSE(art.Find("CardBack")->PixelsAt(131, 150).has_value()) << "no scale gives both sides";
    // The same size that CardBack accepts above, so it is the face that is refused and not the
    // size.
    EXPECT_FALSE(art.Faces()[0].PixelsAt(131, 183).has_value()) << "the faces are resampled";
}
