// What the game scene gives the rules of play: drag components and face-up records where a press must
// act, the menu and the win keeper, and a depth layout in which the pile top under the pointer is the
// candidate nearest the viewer.

#include <gtest/gtest.h>

#include "flow/ScoreKeeper.h"
#include "flow/UIButtons.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "play/DragAndDrop.h"
#include "support/Planner.h"
#include "support/PlaySession.h"
#include "table/Selectable.h"

using engine::GameObject;
using test_support::PlaySession;

TEST(GameScenePiles, CardsAndEmptyBasesTakePressesAndTheStockTakesTaps) {
    PlaySession s;
    s.Deal();
    Solitaire& table = s.table();
    // Checked on the prefab, since the dealt cards are copies of it.
    EXPECT_NE(table.cardPrefab->GetComponent<DragAndDrop>(), nullptr);
    for (const auto& base : table.bottomPos) {
        EXPECT_NE(base->GetComponent<DragAndDrop>(), nullptr) << base->name;
        EXPECT_TRUE(base->GetComponent<Selectable>()->faceUp) << base->name;
    }
    for (const auto& base : table.topPos) {
        EXPECT_NE(base->GetComponent<DragAndDrop>(), nullptr) << base->name;
        EXPECT_TRUE(base->GetComponent<Selectable>()->faceUp) << base->name;
    }
    EXPECT_EQ(table.deckButton->GetComponent<DragAndDrop>(), nullptr)
        << "the stock answers the pointer check";

    const ScoreKeeper& keeper = *s.game.scene().FindObjectOfType<ScoreKeeper>();
    // The keeper's stacks must match the foundations in the same order, and be the very same
    // records, not equal ones.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(keeper.topStacks[k] == table.topPos[k]->GetComponent<Selectable>());
    EXPECT_FALSE(keeper.highScorePanel->activeSelf());
    const UIButtons& menu = *s.game.scene().FindObjectOfType<UIButtons>();
    EXPECT_TRUE(menu.uibuttonssolitaire == &table);
    EXPECT_TRUE(menu.myUserInput == &s.input());
    EXPECT_FALSE(menu.paused);
}

TEST(GameScenePiles, ThePileTopIsTheNearestHitOverItsWholeFaceWhateverWasPlayed) {
    PlaySession s(1);
    s.Play({"wait 2"});
    test_support::Planner planner;
    // The planner reads the state and names the next step; an empty answer means it has none. Up
    // to 80 steps build columns, foundations and a waste that a fresh deal would not have, and the
    // wait after each lets the cards come to rest.
    for (int i = 0; i < 80; ++i) {
        const std::string next = planner.Next(s.State());
        if (next.empty()) break;
        s.Play({next, "wait 0.9"});
    }
    Solitaire& table = s.table();
    // One entry for each pile: the card at the end of the chain of last children, or the base
    // itself when nothing lies on it. The waste has no such base, so its top is found by name, and
    // only if a card is showing.
    std::vector<GameObject*> tops;
    for (const auto& base : table.bottomPos) {
        GameObject* top = base.Get();
        while (!top->children().empty()) top = top->children().back();
        tops.push_back(top);
    }
    for (const auto& base : table.topPos) {
        GameObject* top = base.Get();
        while (!top->children().empty()) top = top->children().back();
        tops.push_back(top);
    }
    if (!table.tripsOnDisplay.empty()) tops.push_back(s.Find(table.tripsOnDisplay.back()));
    for (GameObject* top : tops) {
        const engine::Rect r = top->GetComponent<engine::BoxCollider2D>()->WorldBounds();
        // Nine points, at 10, 50 and 90 percent of the width and height, so a neighbour that
        // covers just an edge or a corner of the card is caught too.
        for (float fx : {0.1f, 0.5f, 0.9f})
            for (float fy : {0.1f, 0.5f, 0.9f}) {
                const engine::Vec2 p{r.x + r.width * fx, r.y + r.height * fy};
                const auto hits = engine::Physics2D::OverlapPointAll(s.game.scene(), p);
                // Guards the front() below, which must not be called on an empty list.
                ASSERT_FALSE(hits.empty());
                EXPECT_EQ(&hits.front()->gameObject(), top) << top->name << " at " << fx << ", " << fy;
            }
    }
}
