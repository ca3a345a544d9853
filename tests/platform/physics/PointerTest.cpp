/*
 * Checks which object a point or press reaches when hit boxes overlap, and how screen and world
 * positions convert into each other. Box builds an object with a hit box, a sorting order and a
 * Recorder that writes pointer events into the test's list. The pointer test runs a frame after
 * each press, move or release before it reads that list, which is declared before the engine so
 * that the recorders' pointers stay valid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::TestEngine;

namespace {
struct Recorder : Behaviour<Recorder> {
    std::vector<std::string>* events = nullptr;
    void OnPointerDown(const PointerEvent&) override { events->push_back(gameObject().name + " down"); }
    void OnDrag(const PointerEvent& e) override {
        // The delta is in screen pixels, cut to a whole number so that the text compares exactly.
        events->push_back(gameObject().name + " drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnPointerUp(const PointerEvent&) override { events->push_back(gameObject().name + " up"); }
};

GameObject& Box(Scene& scene, const char* name, Vec3 at, int order, std::vector<std::string>& events) {
    GameObject& o = scene.CreateObject(name);
    o.localPosition = at;
    o.AddComponent<BoxCollider2D>().size = {2, 2};
    o.AddComponent<SpriteRenderer>().sortingOrder = order;
    o.AddComponent<Recorder>().events = &events;
    return o;
}
}  // namespace

TEST(Physics, PointQueriesReturnEveryHitNearestFirst) {
    std::vector<std::string> events;
    TestEngine t;
    Box(t.scene(), "far", {0, 0, 1}, 0, events);
    Box(t.scene(), "near", {0.5f, 0, -1}, 0, events);
    Box(t.scene(), "tie-high", {0, 0, 0}, 5, events);
    Box(t.scene(), "tie-low", {0, 0, 0}, 1, events);
    // Closest of all by z, yet out of the answer because the point misses it. Half scale makes its
    // box reach 0.5 from the centre, from 4.5 to 5.5, so x 5.6 misses and 5.4 hits.
    Box(t.scene(), "elsewhere", {5, 5, -5}, 0, events).localScale = {0.5f, 0.5f, 1};
    auto hits = Physics2D::OverlapPointAll(t.scene(), {0.2f, 0.2f});
    std::vector<std::string> names;
    for (auto* h : hits) names.push_back(h->gameObject().name);
    // Lower z comes first; at equal z the higher sorting order wins, 5 before 1.
    EXPECT_EQ(names, (std::vector<std::string>{"near", "tie-high", "tie-low", "far"}));
    EXPECT_EQ(Physics2D::OverlapPointAll(t.scene(), {5.6f, 5}).size(), 0u)
        << "hit boxes scale with the object";
    EXPECT_EQ(Physics2D::OverlapPointAll(t.scene(), {5.4f, 5}).size(), 1u);
}

TEST(Pointer, PressGoesToTheNearestEnabledHitBoxDragAndUpFollowIt) {
    std::vector<std::string> events;
    TestEngine t;  // 1000x1000 screen, camera at the origin, orthographic size 5: 100 px per unit
    Box(t.scene(), "back", {0, 0, 0}, 0, events);
    GameObject& front = Box(t.scene(), "front", {0, 0, -1}, 0, events);
    t.Frames(1);
    Pointer& p = t.engine().pointer();
    p.Press({500, 500});
    t.Frames(1);
    p.Move({530, 500});
    t.Frames(1);
    p.Release({530, 500});
    t.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"front down", "front drag 30", "front up"}));

    events.clear();
    front.GetComponent<BoxCollider2D>()->enabled = false;
    p.Press({500, 500});
    t.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"back down"})) << "a disabled hit box takes no press";
    EXPECT_TRUE(p.GetButton());
    // This is 4 units from the centre on both axes, well outside a box that reaches 1 unit.
    p.Release({900, 900});
    t.Frames(1);
    EXPECT_EQ(events.back(), "back up") << "the release goes to the pressed object wherever it is";
    p.Press({950, 950});
    t.Frames(1);
    EXPECT_EQ(events.size(), 2u) << "a press on nothing reaches nobody";
}

TEST(Pointer, ScreenToWorldThroughTheMainCamera) {
    TestEngine t;
    Camera* camera = t.engine().mainCamera();
    ASSERT_NE(camera, nullptr);
    // 250 px right of the centre is 2.5 units and 250 px below it is -2.5; the depth of 10 lands
    // on z 0.
    Vec3 w = camera->ScreenToWorldPoint({750, 250, 10});
    EXPECT_FLOAT_EQ(w.x, 2.5f);
    EXPECT_FLOAT_EQ(w.y, -2.5f);
    EXPECT_FLOAT_EQ(w.z, 0.0f);
    Vec3 s = camera->WorldToScreenPoint({2.5f, -2.5f, 0});
    EXPECT_FLOAT_EQ(s.x, 750);
    EXPECT_FLOAT_EQ(s.y, 250);
}
