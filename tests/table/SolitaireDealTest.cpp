/*
 * Checks the timed deal that hangs 28 card objects under the seven column bases. Starting a game
 * fills the lists of names at once, while the objects appear one per wait as frames run, so a test
 * either steps the frames itself or lets the deal run to its end. Expected names come from the
 * table's own column lists, so the tests hold for any shuffle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "support/GameSceneEngine.h"
#include "table/Selectable.h"
#include "table/Solitaire.h"

using engine::GameObject;
using engine::Vec3;
using test_support::GameSceneEngine;

namespace {
// Positions are sums of float steps, so they are compared within a small margin.
constexpr float kTolerance = 1e-5f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}
}  // namespace

TEST(Deal, CreatesOneCardEveryWaitStartingOneWaitAfterTheNewGame) {
    GameSceneEngine game;
    game.Start();
    std::vector<int> framesOfNewCards;
    int frame = 0, seen = 0;
    // The loop runs well past frame 84, so a 29th card would be seen too.
    while (frame < 200) {
        game.Frames(1);
        ++frame;
        // Notes the frame once for each card new since the last look; two cards made in one frame
        // would enter it twice and fail the spacing check.
        for (int now = game.CardObjects(); seen < now; ++seen) framesOfNewCards.push_back(frame);
    }
    ASSERT_EQ(framesOfNewCards.size(), 28u);
    // 0.05 s is three frames at 60 a second.
    EXPECT_EQ(framesOfNewCards.front(), 3) << "the first card waits once, it is not made at once";
    for (std::size_t i = 1; i < framesOfNewCards.size(); ++i)
        EXPECT_EQ(framesOfNewCards[i] - framesOfNewCards[i - 1], 3) << "card " << i;
    // 28 cards at 3 frames each end on frame 84, and 84 / 60 is 1.4 s.
    EXPECT_EQ(framesOfNewCards.back(), 84) << "28 waits, about 1.4 s";
    EXPECT_EQ(game.engine().routines().Count(), 0u) << "the deal has ended";
}

TEST(Deal, LaysEachColumnUnderItsBaseWithOnlyTheLastCardFaceUp) {
    GameSceneEngine game;
    game.StartAndDeal();
    Solitaire& table = game.table();
    for (int i = 0; i < 7; ++i) {
        const GameObject& base = *table.bottomPos[static_cast<std::size_t>(i)];
        const Solitaire::CardList& names = *table.bottoms[static_cast<std::size_t>(i)];
        const auto& cards = base.children();
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(i + 1)) << "column " << i;
        const Vec3 p = base.WorldPosition();
        for (std::size_t k = 0; k < cards.size(); ++k) {
            const GameObject& card = *cards[k];
            const std::string what = "column " + std::to_string(i) + " card " + std::to_string(k);
            EXPECT_EQ(card.name, names[k]) << what;
            EXPECT_EQ(card.tag, "Card") << what;
            EXPECT_TRUE(card.children().empty()) << what << ": dealt cards are not stacked on each other";
            const float step = static_cast<float>(k);
            // The first card lies level with its base but already 0.03 nearer; the third, with k =
            // 2, lies 0.4 lower and 0.09 nearer.
            ExpectNear(card.WorldPosition(), {p.x, p.y - 0.2f * step, p.z - 0.03f * (step + 1)}, what);
            const Selectable& record = *card.GetComponent<Selectable>();
            EXPECT_EQ(record.faceUp, k + 1 == cards.size()) << what;
            EXPECT_EQ(record.row, i) << what;
            // The record holds its place relative to the parent, hence the local position here.
            EXPECT_EQ(record.Location, card.localPosition) << what;
            EXPECT_FALSE(record.top) << what;
            EXPECT_FALSE(record.inDeckPile) << what;
        }
    }
}

TEST(Deal, StepsEachCardAFifthLowerAndThreeHundredthsNearer) {
    GameSceneEngine game;
    game.StartAndDeal();
    Solitaire& table = game.table();
    for (const auto& base : table.bottomPos) {
        const auto& cards = base->children();
        for (std::size_t k = 1; k < cards.size(); ++k) {
            // The difference between neighbours drops out the base's own position, so this checks
            // the spacing alone.
            const Vec3 step = cards[k]->WorldPosition() - cards[k - 1]->WorldPosition();
            ExpectNear(step, {0, -0.2f, -0.03f}, base->name + " card " + std::to_string(k));
        }
    }
}

TEST(Deal, HoldsWhilePausedAndSkipsNothing) {
    GameSceneEngine game;
    game.Start();
    game.Frames(3 * 10);
    ASSERT_EQ(game.CardObjects(), 10);
    // With the time scale at 0, 600 frames would hold 200 waits if the deal ran on unscaled time.
    game.engine().time().timeScale = 0;
    game.Frames(600);
    EXPECT_EQ(game.CardObjects(), 10);
    game.engine().time().timeScale = 1;
    // The pause began right after the tenth card, so its following wait of three frames is still
    // whole: two are too few and the third makes the card.
    game.Frames(2);
    EXPECT_EQ(game.CardObjects(), 10) << "the wait that was running resumes where it stopped";
    game.Frames(1);
    EXPECT_EQ(game.CardObjects(), 11);
    // 17 more cards at three frames each bring 11 to 28.
    game.Frames(3 * 17);
    ASSERT_EQ(game.CardObjects(), 28);
    Solitaire& table = game.table();
    for (std::size_t i = 0; i < 7; ++i) {
        const auto& cards = table.bottomPos[i]->children();
        ASSERT_EQ(cards.size(), i + 1);
        for (std::size_t k = 0; k < cards.size(); ++k) EXPECT_EQ(cards[k]->name, (*table.bottoms[i])[k]);
    }
}

TEST(Deal, LeavesTheStockAloneAndRaisesNoCard) {
    GameSceneEngine game;
    game.StartAndDeal();
    Solitaire& table = game.table();
    EXPECT_TRUE(table.deckButton->children().empty());
    EXPECT_EQ(game.object("deckCountText").GetComponent<engine::Text>()->text, "24");
    // The counter is still at its starting 1 and the sorting orders are 0, so dealing has used up
    // no drawing order.
    EXPECT_EQ(table.biggestindex, 1u);
    EXPECT_EQ(table.deck.size(), 24u);
    for (GameObject* card : game.scene().FindGameObjectsWithTag("Card"))
        EXPECT_EQ(card->GetComponent<engine::SpriteRenderer>()->sortingOrder, 0) << card->name;
    EXPECT_EQ(game.sounds.played().size(), 1u) << "only the new game's deal sound";
}

TEST(Deal, DealsOnlyTheNamesTheSortGaveEvenIfAColumnGrowsMeanwhile) {
    GameSceneEngine game;
    game.Start();
    Solitaire& table = game.table();
    // A king put on column 6's base before that column is dealt already has its card object.
    table.bottom6.push_back("XK");
    game.StartAndDeal();
    const auto& cards = table.bottomPos[6]->children();
    ASSERT_EQ(cards.size(), 7u);
    EXPECT_EQ(game.scene().Find("XK"), nullptr);
    // The column list now ends in the added name, so a face-up test against the current list would
    // leave the seventh card face down.
    EXPECT_TRUE(cards.back()->GetComponent<Selectable>()->faceUp) << "the last dealt card still turns up";
}
