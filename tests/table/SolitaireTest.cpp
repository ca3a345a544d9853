/*
 * Checks the lists of card names behind a new game: the ordered deck, the shuffle with its written
 * record, the split into seven columns and the stock that is left. The names pass from
 * GenerateDeck through Shuffle to SolitaireSort, which takes cards off the back of the deck. Tests
 * on a random deal replay its recorded draws or compare sorted lists, so they need no fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "support/GameSceneEngine.h"
#include "table/Solitaire.h"

using test_support::GameSceneEngine;
using CardList = Solitaire::CardList;

namespace {
// The record ends in a comma, and getline yields no empty item after it: "12,3," gives 12 and 3.
// An empty field in the middle would make stoi throw.
std::vector<int> RecordedIndices(const std::string& record) {
    std::vector<int> indices;
    std::istringstream in(record);
    std::string item;
    while (std::getline(in, item, ',')) indices.push_back(std::stoi(item));
    return indices;
}

// The table holds pointers to its columns; copying the lists lets them be compared by value and
// kept after the game is gone.
std::vector<CardList> Columns(const Solitaire& table) {
    std::vector<CardList> columns;
    for (const CardList* column : table.bottoms) columns.push_back(*column);
    return columns;
}
}  // namespace

TEST(GenerateDeck, ListsTheCanonicalOrderAsAFreshListEachTime) {
    CardList first = Solitaire::GenerateDeck();
    ASSERT_EQ(first.size(), 52u);
    EXPECT_EQ(first[0], "CA");
    EXPECT_EQ(first[9], "C10");
    EXPECT_EQ(first[12], "CK");
    EXPECT_EQ(first[13], "HA");
    // Each suit fills 13 places in the order C, H, S, D, so H10 stands at 13 + 9 = 22.
    EXPECT_EQ(first[22], "H10");
    EXPECT_EQ(first[38], "SK");
    EXPECT_EQ(first[51], "DK");
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 52u);

    // The edits go to a copy, so the first list stays intact to measure the second call against.
    CardList changed = first;
    changed[0] = "XX";
    changed.pop_back();
    EXPECT_EQ(Solitaire::GenerateDeck(), first);
}

TEST(NewGame, UsesEveryCardOnceAndSplitsTwentyEightToTheColumns) {
    GameSceneEngine game;
    game.Start();
    const Solitaire& table = game.table();

    CardList all = table.deck;
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(table.bottoms[i]->size(), i + 1) << "column " << i;
        all.insert(all.end(), table.bottoms[i]->begin(), table.bottoms[i]->end());
    }
    EXPECT_EQ(table.deck.size(), 24u);
    // Sorting both lists removes the order, so a missing or doubled card is what makes them
    // differ.
    std::sort(all.begin(), all.end());
    CardList canonical = Solitaire::GenerateDeck();
    std::sort(canonical.begin(), canonical.end());
    EXPECT_EQ(all, canonical);

    // The columns are the named lists themselves, not copies.
    EXPECT_EQ(table.bottoms[0], &table.bottom0);
    EXPECT_EQ(table.bottoms[6], &table.bottom6);
    EXPECT_TRUE(table.tripsOnDisplay.empty());
    EXPECT_EQ(table.deckLocation, 0);
    EXPECT_EQ(table.myzOffset, 0.0f);
    EXPECT_EQ(table.biggestindex, 1u);
}

TEST(NewGame, StockGroupsHoldOneCardEachInDeckOrder) {
    GameSceneEngine game;
    game.Start();
    const Solitaire& table = game.table();
    EXPECT_EQ(table.trips, 24);
    EXPECT_EQ(table.tripsRemainder, 0);
    ASSERT_EQ(table.deckTrips.size(), 24u);
    for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(table.deckTrips[i], CardList{table.deck[i]}) << i;
}

TEST(NewGame, PlaysTheDealSoundOnceAndCreatesNoCardInTheCall) {
    GameSceneEngine game;
    game.Start();
    EXPECT_EQ(game.sounds.played(), (std::vector<std::string>{"deal"}));
    EXPECT_EQ(game.CardObjects(), 0);
}

TEST(Shuffle, RecordsFiftyOneIndicesThatReplayToTheDeal) {
    GameSceneEngine game;
    game.Start();
    const Solitaire& table = game.table();
    const std::string& record = table.kartlarinsirasi;
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.back(), ',');
    // The last card left has no other place to go, so 52 cards need only 51 draws.
    EXPECT_EQ(std::count(record.begin(), record.end(), ','), 51);
    EXPECT_EQ(record.find(",,"), std::string::npos);

    const std::vector<int> indices = RecordedIndices(record);
    ASSERT_EQ(indices.size(), 51u);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        EXPECT_GE(indices[i], 0);
        // The range shrinks by one with each draw: the first may reach 51, the last, with i = 50,
        // only 1.
        EXPECT_LE(indices[i], 51 - static_cast<int>(i)) << "the " << i + 1 << "-th index";
    }

    // Fisher-Yates from the end with the recorded draws, then the pass-by-pass sort, gives this table.
    CardList replay = Solitaire::GenerateDeck();
    std::size_t n = replay.size();
    // The first draw swaps with position 51, the last with position 1. The index k does not depend
    // on n, so the order in which the arguments are evaluated does not matter.
    for (int k : indices) std::swap(replay[static_cast<std::size_t>(k)], replay[--n]);
    std::vector<CardList> columns(7);
    for (int pass = 0; pass < 7; ++pass)
        for (int j = pass; j < 7; ++j) {
            // Pass 0 serves all seven columns and pass 6 only the last, so column j ends with j +
            // 1 cards and 7 + 6 + ... + 1 = 28 leave the deck.
            columns[static_cast<std::size_t>(j)].push_back(replay.back());
            replay.pop_back();
        }
    EXPECT_EQ(Columns(table), columns);
    EXPECT_EQ(table.deck, replay);
}

TEST(Shuffle, DrawsOneIndexFewerThanTheListIsLongAndStartsAFreshRecord) {
    GameSceneEngine game;
    game.Start();
    Solitaire& table = game.table();

    CardList none;
    table.Shuffle(none);
    EXPECT_EQ(table.kartlarinsirasi, "") << "the new game's record is replaced, not extended";
    CardList one{"CA"};
    table.Shuffle(one);
    EXPECT_EQ(table.kartlarinsirasi, "");
    EXPECT_EQ(one, CardList{"CA"});

    CardList two{"CA", "C2"};
    table.Shuffle(two);
    ASSERT_TRUE(table.kartlarinsirasi == "0," || table.kartlarinsirasi == "1,") << table.kartlarinsirasi;
    // A draw of 0 swaps the two cards; a draw of 1 swaps the last with itself and changes nothing.
    const CardList expected = table.kartlarinsirasi == "0," ? CardList{"C2", "CA"} : CardList{"CA", "C2"};
    EXPECT_EQ(two, expected);
}

TEST(SolitaireSort, GivesPassRTheNextCardOfColumnsRToSix) {
    GameSceneEngine game;
    game.Start();
    Solitaire& table = game.table();
    // Starting the game has already filled the columns, so they are emptied before the sort runs
    // alone on a known deck.
    for (CardList* column : table.bottoms) column->clear();
    table.deck = Solitaire::GenerateDeck();
    table.SolitaireSort();

    // Read from the back, the deck starts DK, DQ, DJ. Pass 0 lays DK to D7 across the columns,
    // pass 1 lays D6 to DA on columns 1 to 6, and pass 2 begins with SK on column 2.
    const std::vector<CardList> expected = {
        {"DK"},
        {"DQ", "D6"},
        {"DJ", "D5", "SK"},
        {"D10", "D4", "SQ", "S8"},
        {"D9", "D3", "SJ", "S7", "S4"},
        {"D8", "D2", "S10", "S6", "S3", "SA"},
        {"D7", "DA", "S9", "S5", "S2", "HK", "HQ"},
    };
    EXPECT_EQ(Columns(table), expected);
    CardList rest = Solitaire::GenerateDeck();
    // The first 24 names are 13 clubs and 11 hearts.
    rest.resize(24);
    EXPECT_EQ(table.deck, rest) << "the stock keeps its order: CA..CK, HA..HJ";
    EXPECT_EQ(&table.bottom3, table.bottoms[3]);
    EXPECT_EQ(table.bottom3, expected[3]);
}

TEST(NewGame, SameSeedSameDealOtherSeedOtherDeal) {
    // Returns copies, because the game and its table end with the call.
    auto deal = [](std::uint64_t seed) {
        GameSceneEngine game(seed);
        game.Start();
        const Solitaire& table = game.table();
        std::vector<CardList> piles = Columns(table);
        piles.push_back(table.deck);
        return std::make_pair(piles, table.kartlarinsirasi);
    };
    EXPECT_EQ(deal(7), deal(7));
    EXPECT_NE(deal(7).first, deal(8).first);
    EXPECT_NE(deal(7).second, deal(8).second);
}

TEST(NewGame, UnseededEnginesDealDifferentGames) {
    // Without a seed, two equal records could come up only by a chance too small to matter.
    GameSceneEngine a(std::nullopt), b(std::nullopt);
    a.Start();
    b.Start();
    EXPECT_NE(a.table().kartlarinsirasi, b.table().kartlarinsirasi);
}
