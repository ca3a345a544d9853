/*
 * Tests VerticalLayout and ScrollView as a pair: the layout stacks the rows and sets the content's
 * height, and the view limits its offset by how far that height exceeds the window's. Scrolling is
 * driven by simulated pointer gestures, not by direct calls. Frames must run between a change to
 * the rows and a check of the scrolling, unless the test calls Arrange itself.
 */
#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "platform/ui/VerticalLayout.h"
#include "support/UiFixture.h"

using namespace engine;
using test_support::UiFixture;

namespace {
// A 400 x 300 window whose top edge is at y 400. Members are initialised in declaration order, so
// window must stay before scroll and content, and content before layout.
struct List : UiFixture {
    GameObject& window = Element("window", 100, 100, 400, 300);
    ScrollView& scroll = window.AddComponent<ScrollView>();
    GameObject& content = Element("content", 0, 0, 0, 0, &window);
    VerticalLayout& layout = content.AddComponent<VerticalLayout>();
    List() {
        window.AddComponent<UiImage>();
        auto& rect = *content.GetComponent<RectTransform>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        scroll.content = rect;
        layout.padding = 10;
        layout.spacing = 5;
    }
    GameObject& Row(const std::string& name) { return Element(name, 0, 0, 0, 100, &content); }
    // Rectangles are stored from their bottom edge with y growing upwards, hence y + height.
    float Top(const GameObject& o) const {
        Rect r = o.GetComponent<RectTransform>()->CanvasRect();
        return r.y + r.height;
    }
    // Starts inside the window and gives press, move and release a frame each, so that the engine
    // handles them as separate steps of one drag.
    void Drag(float dy) {
        engine().pointer().Press({300, 250});
        t.Frames(1);
        engine().pointer().Move({300, 250 + dy});
        t.Frames(1);
        engine().pointer().Release({300, 250 + dy});
        t.Frames(1);
    }
};
}  // namespace

TEST(VerticalLayout, ChildrenGoOneBelowAnotherFromTheTopAndTheListTakesTheirHeight) {
    List l;
    GameObject& first = l.Row("first");
    GameObject& off = l.Row("off");
    GameObject& second = l.Row("second");
    GameObject& going = l.Row("going");
    off.SetActive(false);
    // No frame runs before Arrange, so the layout itself has to pass over a row that is waiting to
    // be destroyed.
    l.scene().Destroy(going);
    l.layout.Arrange();
    EXPECT_FLOAT_EQ(l.Top(first), 400 - 10);
    EXPECT_FLOAT_EQ(l.Top(second), 400 - 10 - 100 - 5);
    EXPECT_FLOAT_EQ(second.GetComponent<RectTransform>()->CanvasRect().width, 400) << "rows span the width";
    EXPECT_FLOAT_EQ(l.content.GetComponent<RectTransform>()->sizeDelta.y, 10 + 100 + 5 + 100 + 10);
}

TEST(ScrollView, DraggingMovesTheContentAndStopsAtItsEnds) {
    List l;
    for (int i = 0; i < 5; ++i) l.Row("row" + std::to_string(i));
    l.t.Frames(1);
    // 540 in all, which leaves 540 - 300 = 240 to scroll.
    const float height = 10 + 5 * 100 + 4 * 5 + 10;
    EXPECT_FLOAT_EQ(l.scroll.MaxOffset(), height - 300);
    l.Drag(120);
    EXPECT_FLOAT_EQ(l.scroll.scrollOffset(), 120) << "dragging up shows what lies below";
    EXPECT_FLOAT_EQ(l.Top(*l.scene().Find("row0")), 400 - 10 + 120);
    l.Drag(1000);
    EXPECT_FLOAT_EQ(l.scroll.scrollOffset(), height - 300);
    l.Drag(-2000);
    EXPECT_FLOAT_EQ(l.scroll.scrollOffset(), 0);

    // Scrolls to the end first. With one row left the content is 10 + 100 + 10 = 120 high, so the
    // old offset of 240 must fall back to 0.
    l.Drag(500);
    for (int i = 1; i < 5; ++i) l.scene().Destroy(*l.scene().Find("row" + std::to_string(i)));
    l.t.Frames(2);
    EXPECT_FLOAT_EQ(l.scroll.scrollOffset(), 0) << "content that shrank to fit needs no scrolling";
}
