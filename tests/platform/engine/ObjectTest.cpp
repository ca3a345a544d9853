/*
 * Follows scene objects through their life: creation, lookup, copying from templates, replacement,
 * destruction and scene loads. Components count their handler calls through pointers into the
 * test, so the counts can still be read after the components have died. Ref handles show whether
 * an object is alive, and much depends on whether a frame has run, because Destroy and Start wait
 * for one while Awake and DestroyImmediate do not.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

using namespace engine;
using test_support::TestEngine;

namespace {
// A null pointer means that the event is not counted. Copies take over the pointers, so an
// original and its copies add to the same counters, while value belongs to each component.
struct Counter : Behaviour<Counter> {
    int value = 0;
    int* awakes = nullptr;
    int* starts = nullptr;
    int* updates = nullptr;
    int* destroys = nullptr;
    void Awake() override {
        if (awakes) ++*awakes;
    }
    void Start() override {
        if (starts) ++*starts;
    }
    void Update() override {
        if (updates) ++*updates;
    }
    void OnDestroy() override {
        if (destroys) ++*destroys;
    }
};
}  // namespace

TEST(Objects, HandleToDestroyedObjectIsNoneAndThrowsOnUse) {
    TestEngine t;
    GameObject& o = t.scene().CreateObject("a");
    Ref<GameObject> ref(o);
    Ref<Counter> comp(o.AddComponent<Counter>());
    EXPECT_TRUE(ref == &o);
    t.scene().DestroyImmediate(o);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(comp == nullptr);
    EXPECT_FALSE(ref);
    // The arrow itself throws, before the name is read; the cast merely marks the result as
    // unused.
    EXPECT_THROW(static_cast<void>(ref->name), DeadRefError);
    // A new object in the freed slot is not reached by the old handle.
    GameObject& b = t.scene().CreateObject("b");
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(ref == &b);
}

TEST(Objects, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
    // Declared before the engine and therefore destroyed after it, so an OnDestroy that runs while
    // the engine is torn down still has a valid counter to write to.
    int destroys = 0;
    TestEngine t;
    GameObject& parent = t.scene().CreateObject("p");
    GameObject& child = t.scene().CreateObject("c", &parent);
    child.AddComponent<Counter>().destroys = &destroys;
    Ref<GameObject> p(parent), c(child);
    // Until the frame ends the object is alive for its handles, yet lookups already pass over it.
    t.scene().Destroy(parent);
    EXPECT_TRUE(p.Alive());
    EXPECT_EQ(t.scene().Find("p"), nullptr) << "an object being destroyed is no longer found";
    t.Frames(1);
    EXPECT_FALSE(p.Alive());
    EXPECT_FALSE(c.Alive()) << "children die with their parent";
    EXPECT_EQ(destroys, 1);

    GameObject& now = t.scene().CreateObject("now");
    Ref<GameObject> n(now);
    t.scene().DestroyImmediate(now);
    EXPECT_FALSE(n.Alive());
}

TEST(Objects, InstantiateCopiesTheTreeAndComponentsDeep) {
    int awakes = 0, starts = 0;
    TestEngine t;
    GameObject& prefab = t.scene().CreateTemplate("Card");
    prefab.tag = "Card";
    auto& counter = prefab.AddComponent<Counter>();
    counter.value = 7;
    counter.awakes = &awakes;
    counter.starts = &starts;
    GameObject& inner = t.scene().CreateTemplate("inner", &prefab);
    inner.localPosition = {0, 1, 0};
    EXPECT_EQ(t.scene().Find("Card"), nullptr) << "templates are never found";
    t.Frames(1);
    EXPECT_EQ(awakes, 0) << "templates never come alive";

    GameObject& base = t.scene().CreateObject("base");
    base.localPosition = {10, 0, 0};
    base.localScale = {2, 2, 1};
    // The position given is in world space and is converted for the parent: (12 - 10) / 2, 4 / 2
    // and -1 / 1 give the local (1, 2, -1). The inner object, one unit up locally, lands two units
    // up in the world, at y = 6.
    GameObject& copy = t.scene().Instantiate(prefab, {12, 4, -1}, &base);
    EXPECT_EQ(copy.parent(), &base);
    EXPECT_EQ(copy.WorldPosition(), (Vec3{12, 4, -1}));
    EXPECT_EQ(copy.localPosition, (Vec3{1, 2, -1}));
    EXPECT_EQ(copy.tag, "Card");
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->name, "inner");
    EXPECT_EQ(copy.children()[0]->WorldPosition(), (Vec3{12, 6, -1}));
    Counter* copied = copy.GetComponent<Counter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &counter);
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(&copied->gameObject(), &copy);
    // Changing the copy must leave the template alone, or later copies would start from altered
    // values.
    copied->value = 9;
    EXPECT_EQ(counter.value, 7);
    EXPECT_EQ(awakes, 1) << "a copy wakes at once";
    EXPECT_EQ(starts, 0) << "and starts before its first frame";
    t.Frames(1);
    EXPECT_EQ(starts, 1);
}

TEST(Objects, FindsByNameTagAndTypeAndKeepsChildOrder) {
    TestEngine t;
    GameObject& root = t.scene().CreateObject("Bottom");
    for (int i = 0; i < 3; ++i) {
        GameObject& b = t.scene().CreateObject("Bottom" + std::to_string(i), &root);
        b.tag = "Bottom";
    }
    root.AddComponent<Counter>();
    EXPECT_EQ(t.scene().Find("Bottom1")->parent(), &root);
    // The root bears the name Bottom but not the tag, so three objects are found and not four.
    EXPECT_EQ(t.scene().FindGameObjectsWithTag("Bottom").size(), 3u);
    EXPECT_EQ(t.scene().FindObjectOfType<Counter>(), root.GetComponent<Counter>());
    EXPECT_EQ(root.children()[2]->name, "Bottom2");
    // Moving the first child under the third closes the gap, and Bottom1 moves up to index 0.
    root.children()[0]->SetParent(root.children()[2]);
    EXPECT_EQ(root.children()[0]->name, "Bottom1");
    // Switching off the root is enough to hide its children, whose own active state is not
    // touched.
    root.SetActive(false);
    EXPECT_EQ(t.scene().Find("Bottom1"), nullptr) << "inactive objects are not found";
    EXPECT_NE(t.scene().FindIncludingInactive("Bottom1"), nullptr);
}

TEST(Objects, KeptObjectsSurviveASceneLoadOthersDoNot) {
    TestEngine t;
    GameObject& kept = t.scene().CreateObject("kept");
    Ref<Counter> counter(kept.AddComponent<Counter>());
    counter->value = 5;
    t.scene().DontDestroyOnLoad(kept);
    Ref<GameObject> k(kept), other(t.scene().CreateObject("other"));
    t.engine().LoadScene(0);
    EXPECT_TRUE(k.Alive());
    EXPECT_FALSE(other.Alive());
    EXPECT_EQ(t.scene().Find("kept"), k.Get());
    EXPECT_EQ(counter->value, 5);
    // A kept component must report the scene that is current after the load, as code reaching
    // other objects through scene() depends on it.
    EXPECT_EQ(&counter->scene(), &t.scene());
}

TEST(Objects, UpdateRunsEveryFrameOnlyOnActiveEnabledComponents) {
    int updates = 0;
    TestEngine t;
    GameObject& o = t.scene().CreateObject("o");
    auto& c = o.AddComponent<Counter>();
    c.updates = &updates;
    t.Frames(3);
    EXPECT_EQ(updates, 3);
    // The two switches are tried one at a time: first a disabled component on an active object,
    // then an enabled one on an inactive object. Either is enough to stop Update, so the count
    // stays at 3.
    c.enabled = false;
    t.Frames(2);
    o.SetActive(false);
    c.enabled = true;
    t.Frames(2);
    EXPECT_EQ(updates, 3);
}

namespace {
// Points at a part of its own tree and at something outside it.
struct Pointing : Behaviour<Pointing> {
    Ref<GameObject> part;
    Ref<Counter> partCounter;
    Ref<GameObject> outside;
    // Remap redirects a handle whose target was copied along with the tree and leaves others as
    // they are. A handle not listed here would go on pointing into the original.
    void RemapReferences(const ReferenceMap& copies) override {
        copies.Remap(part);
        copies.Remap(partCounter);
        copies.Remap(outside);
    }
};
}  // namespace

TEST(Objects, ACopyPointsAtItsOwnPartsAndStillAtWhatLiesOutside) {
    TestEngine t;
    GameObject& elsewhere = t.scene().CreateObject("elsewhere");
    GameObject& original = t.scene().CreateTemplate("row");
    GameObject& label = t.scene().CreateTemplate("label", &original);
    auto& pointing = original.AddComponent<Pointing>();
    pointing.part = label;
    pointing.partCounter = label.AddComponent<Counter>();
    pointing.outside = elsewhere;

    // The label is part of the copied tree, so both handles to it move to the copied label;
    // elsewhere was not copied and stays the target.
    GameObject& copy = t.scene().Instantiate(original);
    const auto& copied = *copy.GetComponent<Pointing>();
    EXPECT_EQ(copied.part.Get(), copy.children().front());
    EXPECT_EQ(copied.partCounter.Get(), copy.children().front()->GetComponent<Counter>());
    EXPECT_EQ(copied.outside.Get(), &elsewhere);
    EXPECT_EQ(pointing.part.Get(), &label) << "the original keeps its own";
}

TEST(Objects, AReplacingCopyTakesTheOriginalsPlaceAndHandlesKeptElsewhereFollowIt) {
    int destroys = 0;
    TestEngine t;
    GameObject& parent = t.scene().CreateObject("parent");
    GameObject& original = t.scene().CreateObject("pile", &parent);
    original.localPosition = {3, -2, 1};
    GameObject& card = t.scene().CreateObject("card", &original);
    card.AddComponent<Counter>().destroys = &destroys;
    auto& own = original.AddComponent<Pointing>();
    own.part = card;
    auto& watcher = t.scene().CreateObject("watcher").AddComponent<Pointing>();
    watcher.part = card;
    watcher.partCounter = card.GetComponent<Counter>();
    watcher.outside = parent;
    t.Frames(1);

    // The copy is in place at once, but the original lives until the end of the frame, which is
    // why its position and its handles can still be read below. Unlike Instantiate, this also
    // redirects handles held by components outside the tree, such as the watcher's.
    GameObject& copy = t.scene().Replace(original);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.localPosition, original.localPosition);
    GameObject& copiedCard = *copy.children().front();
    EXPECT_EQ(watcher.part.Get(), &copiedCard) << "a handle from outside the tree follows";
    EXPECT_EQ(watcher.partCounter.Get(), copiedCard.GetComponent<Counter>());
    EXPECT_EQ(watcher.outside.Get(), &parent) << "nothing outside the tree moves";
    EXPECT_EQ(copy.GetComponent<Pointing>()->part.Get(), &copiedCard);
    EXPECT_EQ(own.part.Get(), &card) << "the dying original keeps its own";
    EXPECT_EQ(t.scene().Find("pile"), &copy);

    // Taken while the original is still alive, to see it die with the next frame.
    Ref<GameObject> gone(original);
    t.Frames(1);
    EXPECT_FALSE(gone);
    // The copied card holds the same counter pointer, so a count of 1 also shows that the copy was
    // not destroyed.
    EXPECT_EQ(destroys, 1) << "the original's card went with it";
    EXPECT_TRUE(watcher.part);
}

TEST(Objects, TemplatesUnderAKeptObjectSurviveSceneLoads) {
    TestEngine t;
    // Adds an empty scene, loaded below as number 1, so whatever is found after the load was
    // carried over or made there.
    t.engine().AddScene([](Scene&) {});
    GameObject& kept = t.scene().CreateObject("kept");
    GameObject& original = t.scene().CreateTemplate("row", &kept);
    t.scene().CreateTemplate("label", &original);
    Ref<GameObject> keptTemplate(original);
    // A template with no kept object above it, as the counterpart that must go with its scene.
    Ref<GameObject> sceneTemplate(t.scene().CreateTemplate("scene's own"));
    t.scene().DontDestroyOnLoad(kept);
    t.engine().LoadScene(1);
    ASSERT_TRUE(keptTemplate);
    EXPECT_FALSE(sceneTemplate);
    EXPECT_EQ(&keptTemplate->scene(), &t.scene());
    // The copy of a template is an ordinary object and brings the label along, which shows that
    // the whole template tree survived the load.
    GameObject& copy = t.scene().Instantiate(*keptTemplate);
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(t.scene().Find("row"), &copy) << "the template itself is never found";
}
