/*
 * Draws small shapes with the painter and reads the pixels back from the image it was built on.
 * Summed alpha serves as a measured area, compared with the geometric formula to within one
 * percent. Single pixels check what an area cannot show: blending, holes, clipping and the placing
 * of images.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Painter.h"

namespace {

using engine::FillRule;
using engine::Image;
using engine::Painter;
using engine::Path;
using engine::Pixel;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr double kPi = 3.14159265358979;

// A pixel half covered by an edge adds 0.5, so the sum approximates the area. This holds only for
// an opaque colour on an empty image, as a translucent one would scale the sum down.
double TotalCoverage(const Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) sum += image.At(x, y).a / 255.0;
    return sum;
}

TEST(Painter, CircleIsSolidInsideSoftAtItsEdgeAndOfTheRightArea) {
    Image image = Image::Filled(40, 40);
    Painter(image).FillCircle({20, 20}, 12, kRed);
    EXPECT_EQ(image.At(20, 20), kRed);
    EXPECT_EQ(image.At(20, 9).a, 255);  // 11 pixels up, wholly inside
    EXPECT_EQ(image.At(2, 2).a, 0);
    int partial = 0;
    for (int x = 0; x < 40; ++x) {
        int a = image.At(x, 11).a;  // the row that the top of the circle crosses
        if (a > 10 && a < 245) ++partial;
    }
    EXPECT_GT(partial, 0) << "the edge has intermediate alpha";
    EXPECT_NEAR(TotalCoverage(image), kPi * 12 * 12, 0.01 * kPi * 12 * 12);
}

TEST(Painter, ShapesCoverTheirGeometricArea) {
    struct Case {
        const char* name;
        void (*draw)(Painter&);
        double area;
    };
    const Case cases[] = {
        {"ellipse",
         [](Painter& p) {
             p.FillEllipse({30, 20}, 20, 8, kRed);
         },
         kPi * 20 * 8},
        {"rounded rect",
         [](Painter& p) {
             // Each corner loses a 6 by 6 square less a quarter circle; the four together lose (4
             // - pi) * 36, about 30.9, which leaves about 1169.
             p.FillRoundedRect({5.5f, 4, 40, 30}, 6, kRed);
         },
         40 * 30 - (4 - kPi) * 36},
        {"polygon",
         [](Painter& p) {
             // Half the cross product of the two sides from the first corner, (48, 8) and (8, 34):
             // half of 1568 is 784.
             p.FillPolygon({{2, 2}, {50, 10}, {10, 36}}, kRed);
         },
         0.5 * (48 * 34 - 8 * 8)},
        {"line",
         [](Painter& p) {
             // Butt caps add nothing beyond the ends, so the area is just width times length,
             // about 3 * 36.06.
             p.StrokeLine({10, 10}, {40, 30}, 3, kRed, engine::LineCap::Butt);
         },
         3 * std::hypot(30.0, 20.0)},
    };
    for (const Case& c : cases) {
        // Large enough to hold every shape whole; a part cut off at the border would be missing
        // from the sum.
        Image image = Image::Filled(60, 40);
        Painter painter(image);
        c.draw(painter);
        EXPECT_NEAR(TotalCoverage(image), c.area, 0.01 * c.area) << c.name;
    }
}

TEST(Painter, BlendsSourceOverWithStraightAlpha) {
    Image opaque = Image::Filled(1, 1, {0, 0, 255, 255});
    Painter(opaque).FillRect({0, 0, 1, 1}, {255, 0, 0, 128});
    Pixel mixed = opaque.At(0, 0);
    // Alpha 128 is about 0.502, so red gives 255 * 0.502 = 128 and the blue below keeps 255 *
    // 0.498 = 127.
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 127, 1);
    EXPECT_EQ(mixed.a, 255);

    // Over nothing, the colour stays whole and only the alpha is partial (no darkening).
    Image clear = Image::Filled(1, 1);
    Painter(clear).FillRect({0, 0, 1, 1}, {255, 0, 0, 128});
    EXPECT_EQ(clear.At(0, 0), (Pixel{255, 0, 0, 128}));

    // Two half-transparent layers add up as "over" does: 1 - (1 - a)^2.
    Painter(clear).FillRect({0, 0, 1, 1}, {255, 0, 0, 128});
    // The second layer covers its share of what is still open: 128 + 128 * 127 / 255 is about 192.
    EXPECT_NEAR(clear.At(0, 0).a, 192, 1);
}

TEST(Painter, FillRulesDecideWhetherAnInnerContourIsAHole) {
    auto fill = [](const Path& path, FillRule rule) {
        Image image = Image::Filled(20, 20);
        Painter(image).Fill(path, kRed, rule);
        return image.At(10, 10).a;
    };
    Path nested;
    // The tested pixel lies inside both rectangles. Its winding number of 2 is not zero, so it is
    // filled; under the other rule, 2 is even and leaves a hole.
    nested.AddRect({2, 2, 16, 16}).AddRect({6, 6, 8, 8});
    EXPECT_EQ(fill(nested, FillRule::NonZero), 255) << "solids unite";
    EXPECT_EQ(fill(nested, FillRule::EvenOdd), 0);
    Path holed;
    // The hole's winding cancels that of the outer rectangle, so the sum inside it is 0 and even
    // the non-zero rule leaves it empty.
    holed.AddRect({2, 2, 16, 16}).AddHole({{6, 6}, {14, 6}, {14, 14}, {6, 14}});
    EXPECT_EQ(fill(holed, FillRule::NonZero), 0);
}

TEST(Painter, StrokeCoversItsWidthAndBlendsOnceWhereItOverlapsItself) {
    Image image = Image::Filled(40, 40);
    Painter painter(image);
    painter.StrokeLine({5, 10}, {35, 10}, 4, kRed, engine::LineCap::Butt);
    // A width of 4 around y 10 spans 8 to 12, exactly rows 8 to 11, so no row is partly covered.
    for (int y = 0; y < 40; ++y) EXPECT_EQ(image.At(20, y).a, (y >= 8 && y < 12) ? 255 : 0) << "row " << y;

    // A sharp zig-zag overlaps itself at every bend; a half-transparent stroke must stay even.
    Image zigzag = Image::Filled(40, 40);
    Path line;
    line.MoveTo({4, 30}).LineTo({20, 6}).LineTo({24, 30}).LineTo({36, 8});
    Painter(zigzag).Stroke(line, 6, {0, 0, 0, 100});
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            int a = zigzag.At(x, y).a;
            // Painting an overlap twice would give about 100 + 100 * 155 / 255 = 161, so the limit
            // of 100 catches it.
            EXPECT_LE(a, 100) << x << "," << y;
            inked += a == 100;
        }
    }
    // Guards against an empty picture, which would pass the limit above.
    EXPECT_GT(inked, 100);
}

TEST(Painter, TransformScalesAndMovesAndClipLimitsDrawing) {
    Image image = Image::Filled(12, 12);
    Painter painter(image);
    // A point p lands at 2 * p + 1. The clip path goes through the same transform, so this has to
    // come before ClipTo.
    painter.SetTransform(2, {1, 1});
    painter.ClipTo(Path().AddRect({0, 0, 2, 5}));  // pixels x 1..4 in the transformed frame
    painter.FillRect({0, 0, 5, 2}, kRed);          // pixels x 1..10, y 1..4
    EXPECT_EQ(image.At(0, 2).a, 0);
    EXPECT_EQ(image.At(1, 1).a, 255);
    EXPECT_EQ(image.At(4, 4).a, 255);
    EXPECT_EQ(image.At(5, 2).a, 0) << "clipped";
    // Inside the clip, which reaches down to y 11, but below the rectangle, which ends at y 5.
    EXPECT_EQ(image.At(2, 5).a, 0);
    painter.ResetClip();
    painter.FillRect({0, 0, 5, 2}, kRed);
    EXPECT_EQ(image.At(8, 2).a, 255);
}

TEST(Painter, DrawImageBlendsAndTurnsHalfRound) {
    Image source = Image::Filled(2, 1);
    source.Set(0, 0, kRed);
    source.Set(1, 0, {0, 255, 0, 255});
    Image target = Image::Filled(4, 2, {0, 0, 255, 255});
    Painter painter(target);
    painter.DrawImage(source, 0, 0);
    // The half turn swaps the two pixels, so green lands at x 2 and red at x 3.
    painter.DrawImage(source, 2, 1, engine::ImageTurn::Half);
    // Only the red pixel fits, at x 3; the green one would fall at x 4, outside the target.
    painter.DrawImage(source, 3, 0);  // hangs over the right edge: clipped, no fault
    EXPECT_EQ(target.At(0, 0), kRed);
    EXPECT_EQ(target.At(2, 1), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(target.At(3, 1), kRed);
    EXPECT_EQ(target.At(3, 0), kRed);
    EXPECT_EQ(target.At(1, 1), (Pixel{0, 0, 255, 255}));
}

TEST(Painter, ShapesOutsideThePictureDrawNothingAndDoNotFault) {
    Image image = Image::Filled(10, 10);
    Painter painter(image);
    painter.FillCircle({-50, -50}, 5, kRed);
    painter.Fill(Path(), kRed);
    // A corner that is not a number has no place in the picture, so the whole polygon is expected
    // to draw nothing.
    painter.FillPolygon({{std::nanf(""), 0}, {5, 5}, {0, 5}}, kRed);
    EXPECT_EQ(TotalCoverage(image), 0);
    painter.StrokeLine({3.5f, 3.5f}, {3.5f, 3.5f}, 2, kRed);  // a zero-length line is a round dot
    EXPECT_EQ(image.At(3, 3).a, 255);
    EXPECT_EQ(image.At(6, 6).a, 0);
    painter.FillCircle({5, 5}, 1000, kRed);
    EXPECT_EQ(image.At(9, 9).a, 255);
    Image vast = Image::Filled(10, 10);
    // Coordinates of 1e30 do not fit an int pixel index, yet the part of the triangle inside the
    // picture must still be filled.
    Painter(vast).FillPolygon({{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}}, kRed);
    EXPECT_EQ(vast.At(5, 5).a, 255);
}

}  // namespace
