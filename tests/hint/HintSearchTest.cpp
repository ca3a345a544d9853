// The hint's answers on hand-made positions with known verdicts: its move is always one of the model's
// legal moves and never leads into a lost table; a lost table is answered with the undos back to the
// latest winnable one.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hint/HintSearch.h"
#include "solver/PositionText.h"
#include "solver/Rules.h"
#include "support/SolverPositions.h"

using namespace test_support;
using solver::Position;

namespace {
HintSearch::Budget Small() {
    HintSearch::Budget budget;
    budget.table = budget.earlier = {200'000, 10};
    return budget;
}

const char* const kOneMoveFromWin =
    "foundations 13 13 13 12\ncolumn | DK\ncolumn |\ncolumn |\ncolumn |\ncolumn |\ncolumn |\ncolumn |";

Position Home(Position position, const char* card) {
    solver::Apply(position, {solver::MoveKind::WasteToFoundation, 0, 0, *solver::ParseCard(card)});
    return position;
}
}  // namespace

TEST(HintSearch, SuggestsOnlyLegalMovesThatKeepTheTableWinnable) {
    for (const char* text : {kOneMoveFromWin, kTemptingHome, kThroughTheWasteTwice}) {
        SCOPED_TRACE(text);
        Position position = PositionOf(text);
        // Follow the hints to the end: each one must keep the table winnable, and they must win it.
        HintAnswer answer;
        for (int step = 0; step < 200 && !position.Won(); ++step) {
            answer = HintSearch::Find(position, {}, Small(), nullptr, &answer);
            ASSERT_EQ(answer.kind, HintAnswer::Kind::Move) << solver::ToText(position);
            ASSERT_TRUE(solver::IsLegal(position, answer.move)) << solver::MoveText(answer.move);
            solver::Apply(position, answer.move);
            ASSERT_NE(solver::Solve(position, Small().table).verdict, solver::Verdict::NotWinnable)
                << "after " << solver::MoveText(answer.move);
        }
        EXPECT_TRUE(position.Won());
    }
    // The tempting foundation move is never the hint.
    const HintAnswer tempting = HintSearch::Find(PositionOf(kTemptingHome), {}, Small(), nullptr);
    EXPECT_NE(solver::MoveText(tempting.move), "D9 waste -> foundation");
}

TEST(HintSearch, FollowsItsLineOnlyWhileThePlayerDoes) {
    const Position start = PositionOf(kTemptingHome);
    const HintAnswer first = HintSearch::Find(start, {}, Small(), nullptr);
    ASSERT_GE(first.line.size(), 2u);
    Position next = start;
    solver::Apply(next, first.move);
    const HintAnswer second = HintSearch::Find(next, {}, Small(), nullptr, &first);
    EXPECT_EQ(second.move, first.line[1]);
    // Off the line (the tempting move), the known line is no answer: the table is searched afresh.
    const HintAnswer off = HintSearch::Find(Home(start, "D9"), {}, Small(), nullptr, &first);
    EXPECT_EQ(off.verdict, solver::Verdict::NotWinnable);
}

TEST(HintSearch, CountsTheUndosBackToTheLatestWinnableTable) {
    const Position winnable = PositionOf(kTemptingHome);
    const Position lost = Home(winnable, "D9");
    struct Case {
        const char* name;
        std::vector<std::optional<Position>> earlier;
        HintAnswer::Kind kind;
        int undos;
        std::string message;
    };
    const std::vector<Case> cases{
        {"one move back", {winnable}, HintAnswer::Kind::Undo, 1, "No winning line from here. Undo 1 move."},
        {"past lost and unread tables",
         {Locked(), winnable, lost, std::nullopt, lost},
         HintAnswer::Kind::Undo,
         4,
         "No winning line from here. Undo 4 moves."},
        {"lost since the deal",
         {Locked(), lost},
         HintAnswer::Kind::Lost,
         0,
         "No winning line from here, nor from the deal."},
        {"an unread table might have won",
         {std::nullopt, lost},
         HintAnswer::Kind::Unknown,
         0,
         "No winning line from here; no earlier table found that wins in time."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HintAnswer answer = HintSearch::Find(lost, c.earlier, Small(), nullptr);
        EXPECT_EQ(answer.verdict, solver::Verdict::NotWinnable);
        EXPECT_EQ(answer.kind, c.kind);
        EXPECT_EQ(answer.undos, c.undos);
        EXPECT_EQ(HintSearch::Message(answer), c.message);
    }
}

TEST(HintSearch, ACancelledSearchAnswersNothing) {
    std::atomic<bool> cancel{true};
    const HintAnswer answer = HintSearch::Find(PositionOf(kTemptingHome), {}, Small(), &cancel);
    EXPECT_EQ(answer.kind, HintAnswer::Kind::Unknown);
    EXPECT_EQ(answer.verdict, solver::Verdict::Undecided);
    EXPECT_EQ(HintSearch::Message(answer), "No winning line found in time.");
}
