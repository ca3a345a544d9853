#pragma once
// Lays a chosen position out on the dealt game scene, in place of the dealt cards, the way play would
// have left it: column cards under their base (listed in the column list) with runs hanging on the
// last of them, foundation piles chained on their base, the stock's names and the waste's cards.
//
//   columns[i]   "-C3 -D4 H5 | S4 H3": listed cards lowest first ('-' face down), then after '|' the
//                run that lies on the last listed card, each on the one before; a king alone on an
//                emptied column is a listed card: "HK | SQ".
//   foundations  "HA H2 H3", lowest first.
//   stock        names in drawing order; waste: names oldest first.

#include <array>
#include <string>
#include <vector>

namespace test_support {

class GameSceneEngine;

struct TableSetup {
    std::array<std::string, 7> columns;
    std::array<std::string, 4> foundations;
    std::string stock;
    std::string waste;
};

// The deal must be over. Clears the history and the selection, and runs one frame so that the new
// cards read their names.
void LayOut(GameSceneEngine& game, const TableSetup& setup);

std::vector<std::string> Words(const std::string& text);

}  // namespace test_support
