#pragma once
// A play session on a chosen position (see TableSetup), with the lookups the tests of play share.

#include <array>
#include <string>

#include "support/PlaySession.h"
#include "support/TableSetup.h"
#include "table/Selectable.h"

namespace test_support {

// A position from its columns, foundations, waste and stock; the stock is never empty unless asked,
// which keeps the auto-finisher away.
inline TableSetup Position(std::array<std::string, 7> columns, std::array<std::string, 4> foundations = {},
                           std::string waste = "", std::string stock = "CQ") {
    TableSetup setup;
    setup.columns = std::move(columns);
    setup.foundations = std::move(foundations);
    setup.waste = std::move(waste);
    setup.stock = std::move(stock);
    return setup;
}

// A suit's cards from the ace up to `upTo` (13 for the king), lowest first.
inline std::string SuitUpTo(const std::string& suit, int upTo) {
    static const char* const kValues[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string run;
    for (int i = 0; i < upTo; ++i) run += (i ? " " : "") + suit + kValues[i];
    return run;
}

// Every card home but the king of hearts, alone on the first column: "drag HK HQ" wins.
inline TableSetup OneMoveFromAWin() {
    return Position({"HK"}, {SuitUpTo("C", 13), SuitUpTo("D", 13), SuitUpTo("H", 12), SuitUpTo("S", 13)});
}

struct LaidOutTable : PlaySession {
    explicit LaidOutTable(const TableSetup& setup, std::filesystem::path dataDir = {},
                          engine::FileWriter::WriteFile writeFile = {})
        : PlaySession(12345, std::move(dataDir), std::move(writeFile)) {
        Deal();
        LayOut(game, setup);
    }
    Selectable& Record(const std::string& name) { return *Find(name)->GetComponent<Selectable>(); }
    engine::GameObject* Parent(const std::string& name) { return Find(name)->parent(); }
    void Select(const std::string& name) { input().slot1 = Find(name); }
    bool Selected(const std::string& name) { return input().slot1 == Find(name); }
    bool NothingSelected() { return input().slot1 == &input().gameObject(); }
};

}  // namespace test_support
