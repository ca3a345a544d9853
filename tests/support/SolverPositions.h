#pragma once
// Hand-made positions for the solver's tests, written as PositionText. The cards a text neither
// names nor puts on a foundation go to the end of its stock, so a position spells only what matters.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "solver/PositionText.h"

namespace test_support {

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
