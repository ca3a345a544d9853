// The model against the game, over positions from real play: every move the model calls legal is made
// through its gesture and leaves the table exactly as the model's Apply says; and random gestures
// (legal or not: face-up cards dragged onto piles, taps on cards and the stock) either leave the table's
// position as it was or make one of the moves the model lists. A failure prints the seed and script.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/SolvedPlay.h"

using namespace test_support;

namespace {
const int kGames = kSlowBuild ? 2 : 16;
const int kSteps = kSlowBuild ? 50 : 120;

std::vector<std::string> Names(const solver::Position& position) {
    std::vector<std::string> names;
    for (const solver::Column& column : position.columns)
        for (int i = 0; i < column.size; ++i)
            names.push_back(solver::CardName(column.cards[static_cast<std::size_t>(i)]));
    for (int i = 0; i < position.talon.drawn; ++i)
        names.push_back(solver::CardName(position.talon.cards[static_cast<std::size_t>(i)]));
    for (int suit = 0; suit < solver::kSuits; ++suit)
        if (int rank = position.foundations[static_cast<std::size_t>(suit)]; rank > 0)
            names.push_back(solver::CardName(solver::MakeCard(suit, rank)));
    return names;
}

class Differential {
  public:
    Differential(std::uint64_t seed) : session_(seed), random_(static_cast<std::uint32_t>(seed)) {
        session_.Deal();
        session_.Run("button OtomatikBitir");  // the player keeps the table to the end
    }

    // One step: a model move or a random gesture. False once the game is won.
    bool Step() {
        const std::optional<solver::Position> before = ReadTable(session_);
        if (!before) {
            ADD_FAILURE() << "the table left the model\n" << session_.script;
            return false;
        }
        if (before->Won()) return false;
        if (Pick(3) == 0) {
            RandomGesture(*before);
        } else {
            ModelMove(*before);
        }
        return !::testing::Test::HasFailure();
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void ModelMove(const solver::Position& before) {
        solver::MoveList moves;
        solver::LegalMoves(before, moves);
        ASSERT_FALSE(moves.empty()) << solver::ToText(before);
        // Half the time a card goes home when one can, so that the foundations grow and their tops
        // come into play.
        std::vector<solver::Move> home;
        for (const solver::Move& m : moves)
            if (m.kind == solver::MoveKind::ColumnToFoundation ||
                m.kind == solver::MoveKind::WasteToFoundation)
                home.push_back(m);
        const solver::Move move = !home.empty() && Pick(2) == 0
                                      ? home[static_cast<std::size_t>(Pick(static_cast<int>(home.size())))]
                                      : moves[static_cast<std::size_t>(Pick(static_cast<int>(moves.size())))];
        ASSERT_EQ(PlayMove(session_, before, move), "") << session_.script;
        solver::Position expected = before;
        solver::Apply(expected, move);
        ASSERT_EQ(TextOf(ReadTable(session_)), solver::ToText(expected))
            << "the game did not make " << solver::MoveText(move) << " as the model does\n"
            << session_.script;
    }

    // A gesture of any face-up card (in a column, on the waste or a foundation's top): a tap, or a drag
    // onto a pile's top or an empty base. Half of the drags go onto a card one rank higher, or a king onto
    // an empty column, so that many are moves the game takes; whether they are legal it decides.
    std::string AnyGesture(const solver::Position& before) {
        const std::vector<std::string> cards = Names(before);
        const std::string card = cards[static_cast<std::size_t>(Pick(static_cast<int>(cards.size())))];
        if (Pick(5) == 0) return Pick(2) ? "tap " + card : "tap DeckButton";
        std::vector<std::string> targets;
        const int rank = solver::RankOf(*solver::ParseCard(card));
        const bool near = Pick(2) == 0;
        for (int i = 0; i < solver::kColumns; ++i) {
            const solver::Column& column = before.columns[static_cast<std::size_t>(i)];
            if (column.Empty()) {
                if (!near || rank == solver::kRanks) targets.push_back("Bottom" + std::to_string(i));
            } else if (!near || solver::RankOf(column.Top()) == rank + 1) {
                targets.push_back(solver::CardName(column.Top()));
            }
        }
        for (int i = 0; i < solver::kSuits; ++i) {
            if (near) continue;
            const int home = before.foundations[static_cast<std::size_t>(i)];
            targets.push_back(home == 0 ? "Top" + std::to_string(i)
                                        : solver::CardName(solver::MakeCard(i, home)));
        }
        if (targets.empty()) return "tap " + card;
        return "drag " + card + " " +
               targets[static_cast<std::size_t>(Pick(static_cast<int>(targets.size())))];
    }

    void RandomGesture(const solver::Position& before) {
        const std::string gesture = AnyGesture(before);
        session_.Run(gesture);  // a gesture that finds no point to press on is just not made
        session_.Run("wait 0.85");
        const std::optional<solver::Position> after = ReadTable(session_);
        ASSERT_TRUE(after) << "'" << gesture << "' left the model\n" << session_.script;
        if (*after == before) return;
        solver::MoveList moves;
        solver::LegalMoves(before, moves);
        for (const solver::Move& move : moves) {
            solver::Position made = before;
            solver::Apply(made, move);
            if (made == *after) return;
        }
        ADD_FAILURE() << "'" << gesture << "' made a move the model does not list, from\n"
                      << solver::ToText(before) << "to\n"
                      << solver::ToText(*after) << session_.script;
    }

    PlaySession session_;
    std::mt19937 random_;
};
}  // namespace

TEST(ModelDifferential, TheGameAcceptsExactlyTheModelsMoves) {
    for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(kGames); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Differential game(seed);
        for (int step = 0; step < kSteps && game.Step(); ++step) {
        }
        if (::testing::Test::HasFailure()) return;
    }
}
