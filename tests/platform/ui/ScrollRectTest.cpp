/*
 * Checks ScrollRect together with VerticalLayoutGroup and RectMask2D on a small hierarchy of
 * canvas, viewport, content, rows and labels. The layout stacks the rows, the scroll offset lifts
 * the content within the viewport, and the mask limits what lies under it to the viewport's
 * rectangle. Results are read as canvas rectangles with y growing upwards. The tests step no
 * frames, so each change must show as soon as a rectangle or offset is read.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::Rect;
using test_support::TestEngine;

// A 1000 x 1000 canvas (the test screen) with a 400 x 300 viewport in the middle and a list of rows of
// height 100 under it, anchored to its top.
struct ScrollView {
    explicit ScrollView(engine::Scene& scene, int rows) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>().referenceResolution = {1000, 1000};
        viewportObject = &scene.CreateObject("Viewport", &canvas);
        viewportObject->AddComponent<engine::RectTransform>().sizeDelta = {400, 300};
        viewportObject->AddComponent<engine::RectMask2D>();
        content = &scene.CreateObject("Content", viewportObject);
        auto& rect = content->AddComponent<engine::RectTransform>();
        // Stretches the content across the viewport's width and pins its top edge to the
        // viewport's top; with a sizeDelta of 0 the width is exactly the viewport's 400.
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {0, 0};
        auto& layout = content->AddComponent<engine::VerticalLayoutGroup>();
        layout.spacing = 10;
        layout.paddingSide = 5;
        for (int i = 0; i < rows; ++i) {
            GameObject& row = scene.CreateObject("Row" + std::to_string(i), content);
            row.AddComponent<engine::RectTransform>().sizeDelta = {0, 100};
            row.localPosition = {33, 77, 0};  // a copy made at some world position: the layout ignores it
            GameObject& label = scene.CreateObject("Label" + std::to_string(i), &row);
            label.AddComponent<engine::RectTransform>().sizeDelta = {50, 20};
        }
        view = &viewportObject->AddComponent<engine::ScrollRect>();
        // The view moves nothing until it is told which object is its content.
        view->content = *content;
    }
    Rect RowRect(int i) const {
        return content->children()[static_cast<std::size_t>(i)]
            ->GetComponent<engine::RectTransform>()
            ->CanvasRect();
    }

    // These point into the scene, so a ScrollView must not be used after its TestEngine is gone.
    GameObject* viewportObject;
    GameObject* content;
    engine::ScrollRect* view;
};

TEST(ScrollRectTest, RowsStandOneBelowAnotherFromTheTopOfTheViewport) {
    TestEngine t;
    ScrollView v(t.scene(), 5);
    // The centred viewport spans x 300 to 700 and y 350 to 650. Side padding of 5 leaves a width
    // of 390, and the first row's bottom is 650 - 100 = 550. The next is 100 + 10 lower, at 440.
    EXPECT_EQ(v.RowRect(0), (Rect{305, 550, 390, 100}));
    EXPECT_EQ(v.RowRect(1), (Rect{305, 440, 390, 100}));
    v.content->children()[1]->SetActive(false);
    EXPECT_EQ(v.RowRect(2), (Rect{305, 440, 390, 100})) << "an inactive row takes no room";
    v.content->children()[1]->SetActive(true);
    // With row 1 back, row 2 stands at y 330. The 50 x 20 label is centred in it: x = 305 + (390 -
    // 50) / 2 = 475 and y = 330 + 40 = 370.
    const Rect label =
        v.content->children()[2]->children()[0]->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_EQ(label, (Rect{475, 370, 50, 20})) << "a row's children lay out inside it";
    // Five rows of 100 and four gaps of 10; the side padding adds no height.
    EXPECT_FLOAT_EQ(v.content->GetComponent<engine::VerticalLayoutGroup>()->ContentHeight(), 540);
}

TEST(ScrollRectTest, ADragOrTheWheelMovesTheContentBetweenItsEnds) {
    TestEngine t;
    ScrollView v(t.scene(), 5);  // 540 units of rows in a 300 unit viewport
    EXPECT_FLOAT_EQ(v.view->MaxOffset(), 240);
    // The last pair is the movement since the previous event. Dragging up by 100 raises the offset
    // by 100, and row 0 goes from 550 to 650.
    v.view->OnDrag(engine::PointerEvent{{0, 0}, {0, 0}, {0, 100}});
    EXPECT_FLOAT_EQ(v.view->Offset(), 100);
    EXPECT_EQ(v.RowRect(0).y, 650) << "the rows move up with the content";
    v.view->OnDrag(engine::PointerEvent{{0, 0}, {0, 0}, {0, 1000}});
    EXPECT_FLOAT_EQ(v.view->Offset(), 240) << "stops at the last row";
    // One wheel step is worth 120 units, and a negative one goes back towards the first row: 240 -
    // 120 = 120.
    EXPECT_TRUE(engine::ScrollRect::Wheel(t.scene(), {500, 500}, -1));
    EXPECT_FLOAT_EQ(v.view->Offset(), 120);
    EXPECT_FALSE(engine::ScrollRect::Wheel(t.scene(), {10, 10}, -1)) << "outside every scroll view";
    v.view->Scroll(-5);
    EXPECT_FLOAT_EQ(v.view->Offset(), 0) << "stops at the first row";
}

TEST(ScrollRectTest, ShortContentDoesNotScroll) {
    TestEngine t;
    // Two rows need 210 units, less than the viewport's 300, so there is nowhere to scroll.
    ScrollView v(t.scene(), 2);
    v.view->Scroll(3);
    EXPECT_FLOAT_EQ(v.view->Offset(), 0);
}

TEST(ScrollRectTest, TheMaskClipsDescendantsToTheViewport) {
    TestEngine t;
    ScrollView v(t.scene(), 5);
    EXPECT_EQ(engine::RectMask2D::ClipOf(*v.content->children()[0]), (Rect{300, 350, 400, 300}));
    EXPECT_FALSE(engine::RectMask2D::ClipOf(*v.viewportObject)) << "a mask clips what lies under it";
}

}  // namespace
