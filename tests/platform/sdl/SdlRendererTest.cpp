/*
 * Draws small scenes off screen and compares single pixels, bounding boxes and texture counts with
 * values worked out by hand. Stage holds the engine, a white sprite and the off-screen target; a
 * test adds sprites or canvas elements to it, calls Draw and reads the Picture, whose rows count
 * upwards from the bottom. Later tests draw the same Stage repeatedly, because they check what the
 * renderer keeps between frames: the last picture, the image textures and the text textures.
 * There, Invalidate is called to force a drawing that an unchanged scene would not get.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/LazyImage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/Pictures.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::Picture;
using test_support::Rgba;
using test_support::SolidImage;
using test_support::TestEngine;

namespace {
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// The result of Find is dereferenced unchecked, so the machine running these tests needs the fonts
// in one of the default directories.
FontFiles Fonts() { return *FontFiles::Find(FontFiles::DefaultDirectories()); }

// A scene drawn off screen. The test engine's screen is 1000x1000 pixels and its camera shows 10x10
// world units around the origin: 100 pixels a unit, world (0, 0) at screen (500, 500). The background
// is green; sprites are 2x2 units of white, tinted.
struct Stage {
    TestEngine t;
    Sprite white{"white", t.engine().resources().AddImage(SolidImage(8, 8, {255, 255, 255, 255})), {2, 2}};
    // Declared after the engine, whose log it is given, so it is created later and destroyed
    // first. Keep the members in this order.
    std::unique_ptr<SdlOffscreen> offscreen = SdlOffscreen::Create(1000, 1000, Fonts(), t.engine().log());

    Stage() { camera().backgroundColor = {0, 1, 0, 1}; }
    Engine& engine() { return t.engine(); }
    Scene& scene() { return t.scene(); }
    Camera& camera() { return *engine().mainCamera(); }

    SpriteRenderer& AddSprite(const std::string& name, Vec3 position, Color color, int order = 0) {
        GameObject& o = scene().CreateObject(name);
        o.localPosition = position;
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = &white;
        r.color = color;
        r.sortingOrder = order;
        return r;
    }
    GameObject& AddCanvas(int order = 0) {
        GameObject& o = scene().CreateObject("Canvas");
        o.AddComponent<Canvas>().sortingOrder = order;
        return o;
    }
    // An element spanning the given fractions of its parent.
    GameObject& AddElement(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax) {
        GameObject& o = scene().CreateObject("Element", &parent);
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        // With no extra size the element is exactly as large as the span of its anchors: 0.25 to
        // 0.75 of a 1000 pixel parent is 500 pixels.
        rect.sizeDelta = {0, 0};
        return o;
    }
    UiImage& AddPanel(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Color color) {
        auto& image = AddElement(parent, anchorMin, anchorMax).AddComponent<UiImage>();
        image.color = color;
        return image;
    }
    // The picture points at the pixels Capture returns by reference and does not copy them. A test
    // that needs them after another draw has to copy them out first.
    Picture Draw() { return {&offscreen->Capture(engine()), offscreen->width(), offscreen->height()}; }
};

// The bounding box, in screen pixels, of the pixels in a band of rows that differ from a colour.
struct Box {
    // The limits start inside out, so the first differing pixel sets all four, and x1 stays -1 if
    // there is none. Both ends are inclusive: 650 to 749 is 100 pixels wide.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
};
// Looks through the whole picture, so anything that is not the background widens the box, black
// bars included.
Box Differing(const Picture& p, Rgba background) {
    Box box;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!(p.At(x, y) == background)) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, y);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}
}  // namespace

TEST(SdlRenderer, DrawsByDrawOrderThenFarToNearThenSceneOrder) {
    struct Case {
        int redOrder;
        float redZ;
        int blueOrder;
        float blueZ;
        Rgba top;
        const char* why;
    };
    // Red covers columns 400 to 599 and blue, half a unit to the right, 450 to 649. Column 560
    // therefore lies in both and shows which is on top, while 420 is red alone and 640 blue alone.
    const Case cases[] = {
        {0, 0, 0, 1, kRed, "same order: the nearer (smaller z) is on top"},
        {0, 1, 0, 0, kBlue, "same order: the nearer (smaller z) is on top"},
        {1, 5, 0, -5, kRed, "a higher draw order wins over depth"},
        {0, 2, 0, 2, kBlue, "a tie keeps the scene's order: the later one on top"},
    };
    for (const Case& c : cases) {
        Stage s;
        s.AddSprite("red", {0, 0, c.redZ}, {1, 0, 0, 1}, c.redOrder);
        s.AddSprite("blue", {0.5f, 0, c.blueZ}, {0, 0, 1, 1}, c.blueOrder);
        Picture p = s.Draw();
        EXPECT_EQ(p.At(560, 500), c.top) << c.why;
        EXPECT_EQ(p.At(420, 500), kRed);
        EXPECT_EQ(p.At(640, 500), kBlue);
    }
}

TEST(SdlRenderer, PlacesSpritesThroughTheCameraAndTintsThem) {
    Stage s;
    // The sprite at x = 3 is then 2 units right of the camera, so its centre is at 500 + 200 = 700
    // pixels. One unit of width gives columns 650 to 749; two units of height around y = 2 give
    // rows 600 to 799.
    s.camera().gameObject().localPosition = {1, 0, -10};  // the camera looks at x = 1
    SpriteRenderer& sprite = s.AddSprite("tinted", {3, 2, 0}, {1, 0.5f, 0, 1});
    sprite.gameObject().localScale = {0.5f, 1, 1};  // 1 unit wide, 2 high
    Picture p = s.Draw();
    Box box = Differing(p, kGreen);
    EXPECT_EQ(box.x0, 650);
    EXPECT_EQ(box.x1, 749);
    EXPECT_EQ(box.y0, 600);
    EXPECT_EQ(box.y1, 799);
    // White times a tint of 0.5 is 127.5, which is rounded up to 128.
    EXPECT_EQ(p.At(700, 700), (Rgba{255, 128, 0, 255}));

    sprite.color = {0, 0, 1, 0.5f};  // half transparent over the green background
    // An alpha of 0.5 becomes 128 of 255: blue gives 128, and the green beneath keeps the
    // remaining 127.
    EXPECT_EQ(s.Draw().At(700, 700), (Rgba{0, 127, 128, 255}));
}

TEST(SdlRenderer, DrawsOnlyActiveEnabledSpritesWithPicturesOnCulledInLayers) {
    Stage s;
    SpriteRenderer& onHiddenLayer = s.AddSprite("layer 4", {-3, 0, 0}, {1, 0, 0, 1});
    onHiddenLayer.gameObject().layer = 4;
    s.AddSprite("disabled", {0, 0, 0}, {1, 0, 0, 1}).enabled = false;
    s.AddSprite("inactive", {3, 0, 0}, {1, 0, 0, 1}).gameObject().SetActive(false);
    SpriteRenderer& noPicture = s.AddSprite("no picture", {0, 3, 0}, {1, 0, 0, 1});
    // A sprite with a size but no image. It is static because the renderer component keeps only a
    // pointer to it.
    static const Sprite empty{"empty", nullptr, {2, 2}};
    noPicture.sprite = &empty;
    // Each bit of the mask stands for a layer. This clears bit 4 and leaves the others set, so the
    // first sprite is hidden by its layer alone; -1 below sets all bits again.
    s.camera().cullingMask = ~(1 << 4);
    EXPECT_TRUE(Differing(s.Draw(), kGreen).Empty());

    s.camera().cullingMask = -1;
    // World x = -3 is column 500 - 300 = 200.
    EXPECT_EQ(s.Draw().At(200, 500), kRed) << "layer 4 drawn again";
}

TEST(SdlRenderer, TheCameraViewportMovesThePictureAndClipsIt) {
    Stage s;
    s.AddSprite("centre", {0, 0, 0}, {1, 0, 0, 1});
    // Moved down by 5% of the screen: the sprite too, and the top band is not the camera's.
    s.camera().rect = {0, -0.05f, 1, 1};
    Picture p = s.Draw();
    Box box = Differing(p, kGreen);
    // The sprite's lower edge moves from row 400 to 350, 5% of 1000 pixels. The upper edge of the
    // box is no use here, since the black band at the top differs from green as well.
    EXPECT_EQ(box.y0, 350);
    EXPECT_EQ(p.At(500, 449), kRed);
    // The camera's area now ends at row 950, so row 949 still has its background and row 951 is
    // outside it.
    EXPECT_EQ(p.At(500, 1000 - 51), kGreen);
    EXPECT_EQ(p.At(500, 1000 - 49), kBlack) << "no camera draws the top band";

    // The right half only: the picture is squeezed into it and nothing lands on the left.
    s.camera().rect = {0.5f, 0, 0.5f, 1};
    p = s.Draw();
    // The viewport starts at column 500, so column 250 belongs to no camera, and the sprite's
    // centre is now at column 750, the middle of the right half.
    EXPECT_EQ(p.At(250, 500), kBlack);
    EXPECT_EQ(p.At(750, 500), kRed);
    EXPECT_EQ(p.At(990, 500), kGreen);
}

TEST(SdlRenderer, LetterboxesTheScreenInAnOutputOfAnotherShape) {
    Stage s;
    s.AddSprite("centre", {0, 0, 0}, {1, 0, 0, 1});
    // A second target draws the same engine. The 1000x1000 screen fits 400x200 at the smaller of
    // 0.4 and 0.2, giving a 200x200 picture in columns 100 to 299 with a 100 pixel bar on each
    // side.
    auto wide = SdlOffscreen::Create(400, 200, Fonts(), s.engine().log());
    Picture p{&wide->Capture(s.engine()), 400, 200};
    EXPECT_EQ(p.At(50, 100), kBlack) << "left bar";
    EXPECT_EQ(p.At(350, 100), kBlack) << "right bar";
    EXPECT_EQ(p.At(110, 100), kGreen);
    EXPECT_EQ(p.At(200, 100), kRed);
    EXPECT_FLOAT_EQ(wide->renderer().view().scale, 0.2f);
}

TEST(SdlRenderer, DrawsCanvasesOverTheWorldByTheirOrderEachTreeDepthFirst) {
    Stage s;
    // A draw order of 100 is higher than either canvas's order, yet it must not lift the sprite
    // above them: sprite orders and canvas orders are not compared.
    s.AddSprite("world", {0, 0, 0}, {1, 1, 1, 1}, 100);
    // Created first but with the higher order, so a renderer that followed creation order would
    // fail here.
    GameObject& top = s.AddCanvas(2);
    GameObject& bottom = s.AddCanvas(1);
    s.AddPanel(top, {0, 0}, {0.5f, 1}, {0, 0, 1, 1});                        // left half blue, on top
    UiImage& parent = s.AddPanel(bottom, {0, 0}, {1, 1}, {1, 0, 0, 1});      // all red
    s.AddPanel(parent.gameObject(), {0.5f, 0.5f}, {1, 1}, {1, 1, 0, 0.5f});  // child over its parent
    s.AddPanel(bottom, {0, 0}, {1, 0.25f}, {0, 0, 0, 1}).gameObject().SetActive(false);
    Picture p = s.Draw();
    EXPECT_EQ(p.At(250, 500), kBlue);
    EXPECT_EQ(p.At(750, 250), kRed) << "not the inactive panel, nor the sprite under the canvas";
    // Yellow at half alpha over red: red stays 255, green comes to 128, blue is 0 in both.
    EXPECT_EQ(p.At(750, 750), (Rgba{255, 128, 0, 255}))
        << "the half-transparent child blends over its parent";
}

TEST(SdlRenderer, AUiImageShowsItsSpriteTinted) {
    Stage s;
    UiImage& image = s.AddPanel(s.AddCanvas(), {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 1, 1, 1});
    image.sprite = &s.white;
    Picture p = s.Draw();
    // The white picture times the panel's colour gives the colour itself.
    EXPECT_EQ(p.At(500, 500), (Rgba{0, 255, 255, 255}));
    Box box = Differing(p, kGreen);
    EXPECT_EQ(box.x0, 250);
    EXPECT_EQ(box.x1, 749);
}

TEST(SdlRenderer, PlacesTextByItsAlignmentInItsRectangleInItsColour) {
    struct Case {
        Text::Align align;
        Text::VAlign valign;
        bool left, right, top, bottom;  // where the ink lies, in halves of the rectangle
    };
    const Case cases[] = {
        {Text::Align::Left, Text::VAlign::Top, true, false, true, false},
        {Text::Align::Right, Text::VAlign::Bottom, false, true, false, true},
        {Text::Align::Center, Text::VAlign::Middle, true, true, true, true},
    };
    for (const Case& c : cases) {
        Stage s;
        // The text's rectangle is the whole screen, so column 500 and row 500 divide it into the
        // halves that the cases name. Centred ink must reach into both halves in each direction.
        Text& text = s.AddElement(s.AddCanvas(), {0, 0}, {1, 1}).AddComponent<Text>();
        text.text = "00:42";
        text.fontSize = 100;
        text.color = {1, 0, 0, 1};
        text.alignment = c.align;
        text.verticalAlignment = c.valign;
        Picture p = s.Draw();
        Box ink = Differing(p, kGreen);
        ASSERT_FALSE(ink.Empty());
        EXPECT_EQ(ink.x0 < 500, c.left);
        EXPECT_EQ(ink.x1 >= 500, c.right);
        EXPECT_EQ(ink.y1 >= 500, c.top);
        EXPECT_EQ(ink.y0 < 500, c.bottom);
        // 100 units on this screen are about 66 pixels: the digits' ink is some 50 pixels high.
        EXPECT_GT(ink.y1 - ink.y0, 35);
        EXPECT_LT(ink.y1 - ink.y0, 70);
        // Pixels at the edge of a digit can be a mix with the background, so one pixel of the pure
        // colour anywhere in the ink is enough.
        bool red = false;
        for (int y = ink.y0; y <= ink.y1 && !red; ++y)
            for (int x = ink.x0; x <= ink.x1 && !red; ++x) red = p.At(x, y) == kRed;
        EXPECT_TRUE(red) << "the text's colour";
    }
}

TEST(SdlRenderer, AnUnchangedSceneIsNotDrawnAgainAndAChangeRedrawsAsAFullPassWould) {
    Stage s;
    s.AddSprite("still", {-2, -2, 0}, {1, 0, 0, 1});
    SpriteRenderer& moving = s.AddSprite("moving", {2, 2, 0}, {0, 0, 1, 1});
    Text& label = s.AddElement(s.AddCanvas(), {0, 0.8f}, {1, 1}).AddComponent<Text>();
    label.text = "00:01";
    // The first draw fills the target and the renderer's memory of the scene; the checks below
    // compare against that state.
    s.Draw();
    EXPECT_TRUE(s.offscreen->renderer().drew());
    s.Draw();
    EXPECT_FALSE(s.offscreen->renderer().drew()) << "nothing changed";

    moving.gameObject().localPosition = {1, 1.5f, 0};
    label.text = "00:02";
    // Copied out, so that the comparison does not depend on a buffer the renderer's target still
    // owns.
    std::vector<std::uint8_t> partial = *s.Draw().pixels;
    EXPECT_TRUE(s.offscreen->renderer().drew());
    // A new target has no earlier frame to build on and must draw everything. Equal bytes show
    // that the partial redraw left no trace of the sprite's old place or the old label.
    auto fresh = SdlOffscreen::Create(1000, 1000, Fonts(), s.engine().log());
    EXPECT_TRUE(partial == fresh->Capture(s.engine())) << "the changed area redrawn, the rest kept";
    EXPECT_EQ(s.offscreen->renderer().TextTextureCount(), 1u) << "the old label's texture is gone";

    // The scene is the same as in the last draw, so without this call nothing would be drawn.
    s.offscreen->renderer().Invalidate();
    s.Draw();
    EXPECT_TRUE(s.offscreen->renderer().drew());
}

TEST(SdlRenderer, KeepsOneTexturePerPictureAndSize) {
    Stage s;
    for (int i = 0; i < 5; ++i) s.AddSprite("card", {static_cast<float>(i) - 2, 0, 0}, {1, 1, 1, 1});
    SpriteRenderer& grows = s.AddSprite("grows", {0, 3, 0}, {1, 1, 1, 1});
    s.Draw();
    // All six sprites share one picture and are 200x200 pixels at this point, so a single texture
    // serves them.
    EXPECT_EQ(s.offscreen->renderer().ImageTextureCount(), 1u);
    for (int i = 1; i <= 6; ++i) {
        // The width goes from 220 to 320 pixels in steps of 20, so each pass needs a size not
        // drawn before. With the cards' 200 that makes seven sizes, of which the renderer may keep
        // the two in use and its spare ones.
        grows.gameObject().localScale = {1 + 0.1f * static_cast<float>(i), 1, 1};
        s.Draw();
    }
    EXPECT_EQ(s.offscreen->renderer().ImageTextureCount(), 2u + SdlImageTextures::kSpareSizes)
        << "the two sizes in use and a few spare ones";
}

TEST(SdlRenderer, AMalformedPictureIsLoggedOnceAndSkipped) {
    Stage s;
    Image pixels = SolidImage(4, 4, {255, 0, 0, 255});
    // A 4x4 picture needs 4 * 4 * 4 = 64 bytes, so the pixel data no longer matches the stated
    // size.
    pixels.rgba.resize(10);
    LazyImage broken(std::move(pixels));
    Sprite brokenSprite{"broken", &broken, {2, 2}};
    s.AddSprite("broken", {0, 0, 0}, {1, 1, 1, 1}).sprite = &brokenSprite;
    s.Draw();
    // Forces a second attempt at the same picture; without it the unchanged scene would be skipped
    // and a repeated error could not show up.
    s.offscreen->renderer().Invalidate();
    EXPECT_TRUE(Differing(s.Draw(), kGreen).Empty());
    int errors = 0;
    for (const LogEntry& e : s.engine().log().Entries()) errors += e.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

TEST(SdlRenderer, ADrawnPictureLetsGoOfItsPixelsOnceItHasItsTextureAndIsDrawnAgainOnlyForANewSize) {
    Stage s;
    int draws = 0;
    // The callback counts how often the pixels are asked for, which tells a reused texture from
    // one that was made again.
    LazyImage drawn(8, 8, [&draws] {
        ++draws;
        return SolidImage(8, 8, {255, 0, 0, 255});
    });
    Sprite red{"red", &drawn, {2, 2}};
    SpriteRenderer& card = s.AddSprite("card", {0, 0, 0}, {1, 1, 1, 1});
    card.sprite = &red;
    EXPECT_EQ(s.Draw().At(500, 500), kRed);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(drawn.InMemory()) << "only the texture keeps the picture";
    card.gameObject().localPosition = {1, 0, 0};
    s.offscreen->renderer().Invalidate();
    EXPECT_EQ(s.Draw().At(600, 500), kRed);
    EXPECT_EQ(draws, 1) << "moved, not resized: the texture is reused";
    card.gameObject().localScale = {2, 2, 1};
    // Twice the scale makes the sprite 400 pixels wide around (600, 500), so this point near its
    // upper right corner is covered only at the new size; the old one ended at column 699 and row
    // 599.
    EXPECT_EQ(s.Draw().At(780, 680), kRed);
    EXPECT_EQ(draws, 2) << "a new size is resampled from the picture drawn again";
    EXPECT_FALSE(drawn.InMemory());
}

TEST(SdlRenderer, APictureThatHasGoneHasItsTexturesFreedAndOneMadeAtItsAddressShowsItself) {
    Stage s;
    // An optional builds its value inside itself, so the picture emplaced below has the same
    // address as the first, and the sprite's pointer leads to the new one. A texture cache that
    // went by address alone would show red again.
    std::optional<LazyImage> picture(std::in_place, SolidImage(8, 8, {255, 0, 0, 255}));
    Sprite shown{"downloaded", &*picture, {2, 2}};
    s.AddSprite("row", {0, 0, 0}, {1, 1, 1, 1}).sprite = &shown;
    EXPECT_EQ(s.Draw().At(500, 500), kRed);
    picture.reset();  // a picture let go, and another downloaded into the same memory
    picture.emplace(SolidImage(8, 8, {0, 0, 255, 255}));
    s.offscreen->renderer().Invalidate();
    EXPECT_EQ(s.Draw().At(500, 500), kBlue) << "not the texture of the picture that went";
    // One texture, for the blue picture: the red one's must have been freed, not merely left
    // unused.
    EXPECT_EQ(s.offscreen->renderer().ImageTextureCount(), 1u);
}
