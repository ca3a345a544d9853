#include <gtest/gtest.h>

#include "platform/shared/ImageScaler.h"
#include "support/Pictures.h"

using namespace engine;
using test_support::Picture;
using test_support::Rgba;
using test_support::SolidImage;

namespace {
Rgba PixelAt(const Image& image, int x, int yDown) {
    return Picture{&image.rgba, image.width, image.height}.At(x, image.height - 1 - yDown);
}
}  // namespace

TEST(ImageScaler, ShrinkingAveragesTheAreaEachPixelCovers) {
    // Four columns: black, white, black, white; halved, each pixel is the mean of a pair.
    Image stripes = SolidImage(4, 2, {0, 0, 0, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 1; x < 4; x += 2)
            for (int c = 0; c < 3; ++c) stripes.rgba[static_cast<std::size_t>((y * 4 + x) * 4 + c)] = 255;
    Image half = ImageScaler::Scale(stripes, 2, 1);
    ASSERT_EQ(half.rgba.size(), 2u * 1 * 4);
    EXPECT_EQ(PixelAt(half, 0, 0), (Rgba{128, 128, 128, 255}));
    EXPECT_EQ(PixelAt(half, 1, 0), (Rgba{128, 128, 128, 255}));
    // Three to two: the middle column is split between both.
    Image three = SolidImage(3, 1, {0, 0, 0, 255});
    for (int c = 0; c < 3; ++c) three.rgba[static_cast<std::size_t>(4 + c)] = 255;
    Image two = ImageScaler::Scale(three, 2, 1);
    EXPECT_EQ(PixelAt(two, 0, 0), (Rgba{85, 85, 85, 255}));
    EXPECT_EQ(PixelAt(two, 1, 0), (Rgba{85, 85, 85, 255}));
}

TEST(ImageScaler, TransparentPixelsLeaveNoDarkFringe) {
    // Red next to fully transparent black: the mix is a half-transparent red, not a dark red.
    Image edge = SolidImage(2, 1, {255, 0, 0, 255});
    edge.rgba[4] = edge.rgba[5] = edge.rgba[6] = edge.rgba[7] = 0;
    Image one = ImageScaler::Scale(edge, 1, 1);
    EXPECT_EQ(PixelAt(one, 0, 0), (Rgba{255, 0, 0, 128}));
}

TEST(ImageScaler, GrowingInterpolatesAndKeepsSolidColoursExact) {
    Image ramp = SolidImage(2, 1, {0, 0, 0, 255});
    ramp.rgba[4] = 200;
    Image wide = ImageScaler::Scale(ramp, 4, 1);
    EXPECT_EQ(PixelAt(wide, 0, 0).r, 0);
    EXPECT_EQ(PixelAt(wide, 1, 0).r, 50);
    EXPECT_EQ(PixelAt(wide, 2, 0).r, 150);
    EXPECT_EQ(PixelAt(wide, 3, 0).r, 200);
    Image solid = ImageScaler::Scale(SolidImage(3, 5, {10, 20, 30, 40}), 17, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 17; ++x) ASSERT_EQ(PixelAt(solid, x, y), (Rgba{10, 20, 30, 40})) << x << "," << y;
}
