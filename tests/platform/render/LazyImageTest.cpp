/*
 * Checks when an image draws its pixels, and what a release drops or keeps.
 */
#include <gtest/gtest.h>

#include "platform/render/LazyImage.h"
#include "support/Pictures.h"

using namespace engine;
using test_support::SolidImage;

TEST(LazyImage, DrawsOnFirstUseKeepsThePixelsAndDrawsAgainAfterARelease) {
    int draws = 0;
    LazyImage image(3, 2, [&draws] {
        ++draws;
        return SolidImage(3, 2, {9, 8, 7, 255});
    });
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(draws, 0) << "its size needs no drawing";
    // Shared ownership keeps these first pixels alive after the image lets go of its own
    // reference.
    std::shared_ptr<const Image> held = image.Pixels();
    image.Pixels();
    EXPECT_EQ(draws, 1);
    image.Release();
    EXPECT_FALSE(image.InMemory());
    EXPECT_EQ(held->rgba, SolidImage(3, 2, {9, 8, 7, 255}).rgba) << "pixels handed out outlive a release";
    EXPECT_EQ(image.Pixels()->rgba, held->rgba);
    EXPECT_EQ(draws, 2);
}

TEST(LazyImage, ReadyMadePixelsAreKeptThroughARelease) {
    // There is no draw function here, so dropped pixels could not be made again; a release has to
    // leave them.
    LazyImage image(SolidImage(2, 2, {1, 2, 3, 4}));
    EXPECT_EQ(image.width(), 2);
    image.Release();
    ASSERT_TRUE(image.InMemory());
    EXPECT_EQ(image.Pixels()->rgba, SolidImage(2, 2, {1, 2, 3, 4}).rgba);
}
