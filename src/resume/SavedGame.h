#pragma once
// The game in progress as plain values, as the saver stores it and resumes it: the deal, the clock, the
// table's lists and counters, every base's record, every card object (under its parent, in the order of
// the parent's children), the selection, the move history with its snapshots, the moves to redo and the
// play log. Objects are named, since a resumed game's objects are made anew; a handle that named no live
// object when the game was saved is kept as none.
//
// FromJson refuses, with std::runtime_error, a document of another version or of any other shape, and
// one whose cards could not come from a game (a card missing, doubled, or under a parent that is none).
// A card the table has lost is not missing: the debug button destroys the waste's card objects and
// puts their names nowhere, so such a game holds fewer than 52 cards and names the others as gone.

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "history/UndoneMove.h"
#include "table/SelectableState.h"

struct SavedSnapshot {
    SelectableState state;
    std::string valueString;
    std::optional<std::string> object;
};

// One MyHistory, its handles by name.
struct SavedRecord {
    std::optional<std::string> card, parent, behind, root, lastChild, target;
    std::optional<SavedSnapshot> cardWas, behindWas, targetWas;
    std::string targetTag;
    std::string method;
    engine::Vec3 drawnTo;
};

struct SavedCard {
    std::string name;
    std::string parent;
    engine::Vec3 local;  // where it rests: the end of its tween when it was moving
    int order = 0;
    bool hitBox = true;
    SelectableState record;
};

struct SavedGame {
    // Raised whenever the stored form changes: a file of another version is kept aside, not read.
    static constexpr int kVersion = 1;
    static constexpr const char* kBaseNames[] = {"DeckButton", "Bottom0", "Bottom1", "Bottom2",
                                                 "Bottom3",    "Bottom4", "Bottom5", "Bottom6",
                                                 "Top0",       "Top1",    "Top2",    "Top3"};
    using CardList = std::vector<std::string>;

    std::uint64_t gameId = 0;
    std::uint64_t dealSeed = 0;
    std::string shuffle;
    float seconds = 0;  // the clock
    bool paused = false;

    CardList deck;
    std::vector<CardList> deckTrips;
    int deckLocation = 0;
    int trips = 0;
    int tripsRemainder = 0;
    CardList waste;
    std::array<CardList, 7> columns;
    float myzOffset = 0;
    std::uint64_t biggestindex = 1;
    bool stockShown = true;
    std::map<std::string, SelectableState> bases;
    std::vector<SavedCard> cards;  // parents before their children
    // The cards neither in the stock nor on the table (see above); the waste may still name them. A
    // file saved before this member came has none.
    CardList gone;

    std::optional<std::string> selection;
    std::vector<SavedRecord> history;
    int moveCount = 0;
    std::vector<UndoneMove> redo;
    std::string playLog;
    bool gameOver = false;

    nlohmann::ordered_json ToJson() const;
    static SavedGame FromJson(const nlohmann::ordered_json& json);
    // The version a stored document says it has, or nothing when it says none.
    static std::optional<int> VersionOf(const nlohmann::ordered_json& json);

  private:
    // Throws when the cards and lists could not come from one deck.
    void CheckCards() const;
};
