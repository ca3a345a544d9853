#include <gtest/gtest.h>

#include "platform/shared/Letterbox.h"

using namespace engine;

TEST(Letterbox, FitsTheScreenWholeAndCentresIt) {
    struct Case {
        float outW, outH;
        float scale, offsetX, offsetY;
    };
    // Screen 1080x1920 in outputs of other shapes.
    const Case cases[] = {
        {540, 960, 0.5f, 0, 0},     // same shape
        {1080, 960, 0.5f, 270, 0},  // wider: bars left and right
        {540, 1200, 0.5f, 0, 120},  // taller: bars top and bottom
        {2160, 3840, 2.0f, 0, 0},   // larger
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.outW, c.outH, 1080, 1920);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.outW << "x" << c.outH;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.outW << "x" << c.outH;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.outW << "x" << c.outH;
    }
}

TEST(Letterbox, MapsWindowPointsToScreenPixelsFromTheLowerLeftAndRejectsTheBars) {
    // A 1080x960 window: the 540x960 picture sits between bars of 270 pixels.
    Letterbox box = Letterbox::Fit(1080, 960, 1080, 1920);
    struct Case {
        Vec2 window;
        bool onScreen;
        Vec2 screen;
    };
    const Case cases[] = {
        {{270, 960}, true, {0, 0}},                               // lower-left corner of the picture
        {{810, 0}, true, {1080, 1920}},                           // upper-right corner
        {{540, 480}, true, {540, 960}},                           // centre
        {{300, 900}, true, {60, 120}},  {{100, 480}, false, {}},  // left bar
        {{900, 480}, false, {}},                                  // right bar
    };
    for (const Case& c : cases) {
        std::optional<Vec2> p = box.ToScreen(c.window);
        ASSERT_EQ(p.has_value(), c.onScreen) << c.window.x << "," << c.window.y;
        if (!p) continue;
        EXPECT_NEAR(p->x, c.screen.x, 1e-3) << c.window.x << "," << c.window.y;
        EXPECT_NEAR(p->y, c.screen.y, 1e-3) << c.window.x << "," << c.window.y;
        Vec2 back = box.ToOutput(*p);
        EXPECT_NEAR(back.x, c.window.x, 1e-3);
        EXPECT_NEAR(back.y, c.window.y, 1e-3);
    }
    // A drag that leaves the picture stays on its edge.
    EXPECT_EQ(box.ToScreenClamped({100, 1000}), (Vec2{0, 0}));
    EXPECT_EQ(box.ToScreenClamped({2000, -50}), (Vec2{1080, 1920}));
}

TEST(Letterbox, AnEmptyOutputHasNoScreenPoints) {
    Letterbox box = Letterbox::Fit(0, 0, 1080, 1920);
    EXPECT_FALSE(box.ToScreen({0, 0}).has_value());
    EXPECT_EQ(box.ToScreenClamped({10, 10}), (Vec2{0, 0}));
}
