/*
 * Exercises the cache of downloaded pictures that leaderboard rows show. Show takes an address,
 * the picture and a row's image, and either gives the image a cached sprite or refuses when the
 * byte budget is used up. ReleaseUnshown then lets go of the pictures no living row shows, which
 * makes room for others. The rows must outlive the cache in these tests, so each declares its Rows
 * first, and the cache, destroyed before them, can still reach their images.
 */
#include <gtest/gtest.h>

#include <vector>

#include "leaderboard/LeaderboardPictures.h"
#include "support/TestEngine.h"

namespace {

using test_support::TestEngine;

// A 256 x 256 picture, the largest a download gives, of one shade.
services::Picture Picture(int shade) {
    // Four bytes a pixel make 262,144 bytes. The shade fills all of them, so two shades differ in
    // content and one shade twice is the same picture.
    return services::Picture{256, 256,
                             std::vector<std::uint8_t>(256 * 256 * 4, static_cast<std::uint8_t>(shade))};
}

// A scene of rows whose images start on templatePicture. The images hold its address, so a Rows
// object must stay where it was built.
struct Rows {
    TestEngine t;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::UiImage*> images;
    const engine::Sprite templatePicture{"Template", nullptr, {1, 1}};

    explicit Rows(int count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject& row = t.scene().CreateObject("Row" + std::to_string(i));
            objects.push_back(&row);
            images.push_back(&row.AddComponent<engine::UiImage>());
            images.back()->sprite = &templatePicture;
        }
    }
};

// Worked out from the budget so that the checks below follow it; the test also pins it to 64, and
// 64 pictures of 262,144 bytes fill the budget to the last byte.
const std::size_t kFitting = LeaderboardPictures::kBudgetBytes / (256 * 256 * 4);

}  // namespace

TEST(LeaderboardPictures, PicturesStayWithinTheBudgetAndGoWhenTheirRowsDo) {
    Rows rows(80);
    LeaderboardPictures pictures;
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(pictures.Show("http://p/" + std::to_string(i), Picture(i), *rows.images[i]), i < 64) << i;
    EXPECT_EQ(kFitting, 64u);
    EXPECT_EQ(pictures.Count(), kFitting);
    EXPECT_EQ(pictures.Bytes(), LeaderboardPictures::kBudgetBytes);
    EXPECT_EQ(rows.images[70]->sprite, &rows.templatePicture) << "a row beyond the budget keeps its picture";
    EXPECT_TRUE(LeaderboardPictures::IsDownloaded(*rows.images[0]->sprite));

    // Destroying a row does not by itself say that its picture is free; the cache is asked to look
    // with ReleaseUnshown before the count is checked.
    for (int i = 0; i < 10; ++i) rows.t.scene().DestroyImmediate(*rows.objects[i]);
    pictures.ReleaseUnshown();
    EXPECT_EQ(pictures.Count(), kFitting - 10) << "the pictures of rows that went are let go";
    // Row 70 was refused while 64 pictures filled the budget. With 54 left the same call succeeds.
    EXPECT_TRUE(pictures.Show("http://p/70", Picture(70), *rows.images[70])) << "room again";

    for (int i = 10; i < 80; ++i) rows.t.scene().DestroyImmediate(*rows.objects[i]);
    pictures.ReleaseUnshown();
    EXPECT_EQ(pictures.Count(), 0u);
    EXPECT_EQ(pictures.Bytes(), 0u);
}

// A picture is shared only when both its address and its content match. New content at a known
// address gets an entry of its own, so rows already on screen do not change under the player.
TEST(LeaderboardPictures, RowsOfOneAddressShareAPictureUntilItChanges) {
    Rows rows(4);
    LeaderboardPictures pictures;
    ASSERT_TRUE(pictures.Show("http://p/a", Picture(1), *rows.images[0]));
    ASSERT_TRUE(pictures.Show("http://p/a", Picture(1), *rows.images[1]));
    EXPECT_EQ(rows.images[0]->sprite, rows.images[1]->sprite);
    EXPECT_EQ(pictures.Count(), 1u);
    ASSERT_TRUE(pictures.Show("http://p/a", Picture(2), *rows.images[2]));  // the player changed it
    EXPECT_NE(rows.images[2]->sprite, rows.images[0]->sprite);
    EXPECT_EQ(pictures.Count(), 2u) << "the rows that show the old one keep it";
    // Rows 0 and 1 move to the picture row 2 already shows. That leaves the old one without a row,
    // and the release can drop it.
    ASSERT_TRUE(pictures.Show("http://p/a", Picture(2), *rows.images[0]));
    ASSERT_TRUE(pictures.Show("http://p/a", Picture(2), *rows.images[1]));
    pictures.ReleaseUnshown();
    EXPECT_EQ(pictures.Count(), 1u) << "the old one, shown by no row, is gone";
}

TEST(LeaderboardPictures, RowsStillShowingPicturesGetTheirOwnBackWhenTheCacheGoes) {
    Rows rows(1);
    {
        // The inner scope ends the cache while the row still lives, so its destructor has to put
        // back the sprite the row had before Show.
        LeaderboardPictures pictures;
        ASSERT_TRUE(pictures.Show("http://p/a", Picture(1), *rows.images[0]));
        EXPECT_NE(rows.images[0]->sprite, &rows.templatePicture);
    }
    EXPECT_EQ(rows.images[0]->sprite, &rows.templatePicture) << "no row points at a picture that has gone";
}
