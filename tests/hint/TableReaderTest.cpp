// The reader of the live table: the dealt table reads as the deal the solver gets for the seed; a
// table still being dealt, or one where a card carries two others, is no position it reads.

#include <gtest/gtest.h>

#include "support/SolvedPlay.h"

using namespace test_support;

TEST(TableReader, ReadsTheDealtTableAsTheSeedsDeal) {
    for (std::uint64_t seed : {1u, 7u, 12345u}) {
        PlaySession session(seed);
        session.game.Start();
        EXPECT_FALSE(ReadTable(session)) << "the deal is still laying the columns out";
        session.Deal();
        EXPECT_EQ(TextOf(ReadTable(session)),
                  solver::ToText(TableReader::FromDeal(Solitaire::DealForSeed(seed))));
    }
}

TEST(TableReader, RefusesACardCarryingTwoOthers) {
    PlaySession session(7);
    session.Deal();
    ASSERT_TRUE(ReadTable(session));
    const Solitaire& table = session.table();
    engine::GameObject* holder = session.Find(table.bottom5.back());
    engine::GameObject* first = session.Find(table.bottom4.back());
    engine::GameObject* second = session.Find(table.bottom6.back());
    ASSERT_TRUE(holder && first && second);
    first->SetParent(holder);
    second->SetParent(holder);
    EXPECT_FALSE(ReadTable(session));
}
