#pragma once
// Hand-made positions for the solver's tests, written as PositionText. The cards a text neither
// names nor puts on a foundation go to the end of its stock, so a position spells only what matters.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "solver/PositionText.h"

namespace test_support {

// The waste's top card may go home, but it is needed on the tableau: home, it loses the game.
inline constexpr const char* kTemptingHome =
    "foundations 1 4 4 8\n"
    "column |\n"
    "column |\n"
    "column SQ | H8 S7\n"
    "column |\n"
    "column HK S8 CJ CQ | DJ C10 H9 C8 H7 S6\n"
    "column H5 SJ C5 | DQ\n"
    "column S5 DK C2 SK | C7\n"
    "waste C4 H6 C9 C3 C6 H10 HQ D10 D9\n"
    "stock S9 HJ CK S10";

// The ace lies behind the two and the three in the stock; nothing can hold the three (no column can
// empty before the two is home, and no black card can come down), so the three covers the two on the
// waste until the waste is turned back and drawn again.
inline constexpr const char* kThroughTheWasteTwice =
    "foundations 13 13 13 0\n"
    "column | D4\ncolumn | D5\ncolumn | D6\ncolumn | D7\ncolumn | D8\ncolumn | D9\n"
    "column DK DQ DJ | D10\n"
    "stock D2 D3 DA";

// The eight of clubs can leave only onto the nine of hearts, which lies on the foundation under the
// ten: the ten must come down (onto the jack of spades) with no card to put on it, only so that the nine
// can come down too (onto the ten of clubs). The nine of diamonds and both black nines lie face down.
inline constexpr const char* kFoundationUnderneath =
    "foundations 6 10 8 8\n"
    "column C9 D9 C7 S9 | C8\n"
    "column | SJ\n"
    "column | C10\n"
    "column |\ncolumn |\ncolumn |\ncolumn |";

// Every card in the columns, face down under seven black tops that are no aces: nothing can move.
inline solver::Position Locked() {
    const std::vector<std::string> tops{"C2", "S2", "C4", "S4", "C6", "S6", "C8"};
    std::vector<solver::Card> hidden;
    for (int card = 0; card < solver::kCards; ++card) {
        bool top = false;
        for (const std::string& name : tops)
            top = top || solver::CardName(static_cast<solver::Card>(card)) == name;
        if (!top) hidden.push_back(static_cast<solver::Card>(card));
    }
    solver::Position position;
    for (std::size_t i = 0; i < hidden.size(); ++i) position.columns[i % solver::kColumns].Push(hidden[i]);
    for (std::size_t c = 0; c < solver::kColumns; ++c) {
        position.columns[c].faceDown = position.columns[c].size;
        position.columns[c].Push(*solver::ParseCard(tops[c]));
    }
    return position;
}

inline solver::Position PositionOf(std::string_view text) {
    std::set<std::string> named;
    std::array<int, solver::kSuits> ranks{};
    std::istringstream lines{std::string(text)};
    std::string line;
    bool hasStock = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        hasStock = hasStock || word == "stock";
        if (word == "foundations")
            for (int& rank : ranks) words >> rank;
        while (words >> word) named.insert(word);
    }
    std::string rest;
    for (int card = 0; card < solver::kCards; ++card) {
        const auto c = static_cast<solver::Card>(card);
        if (solver::RankOf(c) > ranks[static_cast<std::size_t>(solver::SuitOf(c))] &&
            !named.count(solver::CardName(c)))
            rest += " " + solver::CardName(c);
    }
    std::string full(text);
    if (!rest.empty()) full += hasStock ? rest : "\nstock" + rest;
    std::string error;
    const std::optional<solver::Position> position = solver::FromText(full, error);
    EXPECT_TRUE(position) << error << "\n" << full;
    return position.value_or(solver::Position{});
}

}  // namespace test_support
