/*
 * Checks which pictures PictureWarmUp draws ahead of time for a scene. Each CountedPicture counts
 * its own draws, so the test can tell a picture drawn once from one drawn twice or not at all.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/render/LazyImage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/shared/PictureWarmUp.h"
#include "platform/ui/UiImage.h"
#include "support/Pictures.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::SolidImage;
using test_support::TestEngine;

namespace {
// The lambda holds `this` and the sprite points at `image`, so an object must stay where it was
// built; the atomic member already rules out copying.
struct CountedPicture {
    std::atomic<int> draws{0};
    LazyImage image{4, 4, [this] {
                        ++draws;
                        return SolidImage(4, 4, {1, 2, 3, 255});
                    }};
    Sprite sprite{"counted", &image, {1, 1}};
};
}  // namespace

TEST(PictureWarmUp, DrawsWhatTheActiveSpritesAndImagesShowOnceEachAndNothingElse) {
    TestEngine t;
    CountedPicture card, button, hidden, shared;
    t.scene().CreateObject("card").AddComponent<SpriteRenderer>().sprite = &card.sprite;
    t.scene().CreateObject("button").AddComponent<UiImage>().sprite = &button.sprite;
    for (const char* name : {"one", "two"})
        t.scene().CreateObject(name).AddComponent<SpriteRenderer>().sprite = &shared.sprite;
    GameObject& off = t.scene().CreateObject("off");
    off.AddComponent<SpriteRenderer>().sprite = &hidden.sprite;
    off.SetActive(false);
    auto& disabled = t.scene().CreateObject("disabled").AddComponent<SpriteRenderer>();
    disabled.sprite = &hidden.sprite;
    disabled.enabled = false;

    PictureWarmUp warmUp(t.scene());
    // The counts are read only after this, once the drawing is done.
    warmUp.Wait();
    // card, button and the shared one, which two objects show; both uses of `hidden` are left out.
    EXPECT_EQ(warmUp.PictureCount(), 3u);
    EXPECT_EQ(card.draws, 1);
    EXPECT_EQ(button.draws, 1);
    EXPECT_EQ(shared.draws, 1) << "a picture shown twice is drawn once";
    EXPECT_EQ(hidden.draws, 0) << "an inactive object or a disabled sprite shows nothing";
    EXPECT_TRUE(card.image.InMemory()) << "kept for the first frame";
}
