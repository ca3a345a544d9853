/*
 * Turns a game in progress into a JSON document and back. Writing copies the fields out as they
 * are; reading goes through small helpers that look a member up, check its type and range, and
 * throw with the member's name when it does not fit, so a document is taken whole or refused.
 * ToJson and FromJson must agree on each member's name, as must the pairs of helpers below them
 * (State and ReadState, Record and ReadRecord). Once the fields are read, FromJson checks them
 * against each other: the move count against the history, then the cards against a full deck.
 */
#include "resume/SavedGame.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/engine/JsonRecord.h"
#include "table/Solitaire.h"

using Json = nlohmann::ordered_json;

namespace {

// The way out for everything found wrong while reading. SavedGameFile::Load catches the exception
// and passes its text on as the reason in the log, so the text should say which member or card was
// at fault.
[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error(why); }

// The reference points into the document and is good only as long as the document is. The test for
// an object comes first because find on any other kind of value just finds nothing, and the
// message would then speak of a missing member instead of a wrong shape.
const Json& Member(const Json& object, const char* name) {
    if (!object.is_object()) Refuse(std::string("not an object where ") + name + " is looked for");
    auto it = object.find(name);
    if (it == object.end()) Refuse(std::string("missing member ") + name);
    return *it;
}

// Takes the value itself, so it also serves entries of a list, which have no name of their own;
// the name given is used only in the message.
template <class T>
T Number(const Json& value, const char* name) {
    std::optional<T> n = engine::JsonRecord::CheckedNumber<T>(value);
    if (!n) Refuse(std::string(name) + " is not a number in range");
    return *n;
}

// T is deduced from the field, so the field's own type sets the range: gameId is checked as a
// 64-bit unsigned number, trips as an int. Changing a field's type changes what is accepted here
// without another edit.
template <class T>
T Number(const Json& object, const char* name, T& into) {
    return into = Number<T>(Member(object, name), name);
}

// Takes true and false only; a 0 or 1 in their place is refused, not converted.
void Read(const Json& object, const char* name, bool& into) {
    const Json& value = Member(object, name);
    if (!value.is_boolean()) Refuse(std::string(name) + " is not true or false");
    into = value.get<bool>();
}

std::string Text(const Json& value, const char* name) {
    if (!value.is_string()) Refuse(std::string(name) + " is not a text");
    return value.get<std::string>();
}

void Read(const Json& object, const char* name, std::string& into) {
    into = Text(Member(object, name), name);
}

// A handle that named no object is written as null instead of being left out, so that ReadName can
// tell "none" from a damaged record.
Json Name(const std::optional<std::string>& name) { return name ? Json(*name) : Json(nullptr); }

// The member must be there: null gives none, a missing member is refused.
std::optional<std::string> ReadName(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (value.is_null()) return std::nullopt;
    return Text(value, name);
}

// Takes the list itself, not the object around it, so that it can also read the inner lists of
// deckTrips.
std::vector<std::string> Names(const Json& value, const char* name) {
    if (!value.is_array()) Refuse(std::string(name) + " is not a list");
    std::vector<std::string> names;
    for (const Json& entry : value) names.push_back(Text(entry, name));
    return names;
}

Json Vec(engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Exactly three numbers are accepted, so the indexing below stays within the list.
engine::Vec3 ReadVec(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (!value.is_array() || value.size() != 3) Refuse(std::string(name) + " is not a position");
    return {Number<float>(value[0], name), Number<float>(value[1], name), Number<float>(value[2], name)};
}

Json State(const SelectableState& s) {
    return {{"top", s.top},
            {"suit", s.suit},
            {"value", s.value},
            {"row", s.row},
            {"faceUp", s.faceUp},
            {"inDeckPile", s.inDeckPile},
            {"location", Vec(s.Location)}};
}

SelectableState ReadState(const Json& object) {
    SelectableState s;
    Read(object, "top", s.top);
    Read(object, "suit", s.suit);
    Number(object, "value", s.value);
    Number(object, "row", s.row);
    Read(object, "faceUp", s.faceUp);
    Read(object, "inDeckPile", s.inDeckPile);
    s.Location = ReadVec(object, "location");
    return s;
}

// There are two levels of "none": the whole snapshot is null when the move took none, while a
// snapshot whose object had gone keeps its state and has null only under "object".
Json Snapshot(const std::optional<SavedSnapshot>& s) {
    if (!s) return nullptr;
    return {{"state", State(s->state)}, {"valueString", s->valueString}, {"object", Name(s->object)}};
}

std::optional<SavedSnapshot> ReadSnapshot(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (value.is_null()) return std::nullopt;
    SavedSnapshot s;
    s.state = ReadState(Member(value, "state"));
    Read(value, "valueString", s.valueString);
    s.object = ReadName(value, "object");
    return s;
}

Json Record(const SavedRecord& r) {
    return {{"method", r.method},
            {"card", Name(r.card)},
            {"parent", Name(r.parent)},
            {"behind", Name(r.behind)},
            {"root", Name(r.root)},
            {"lastChild", Name(r.lastChild)},
            {"target", Name(r.target)},
            {"targetTag", r.targetTag},
            {"cardWas", Snapshot(r.cardWas)},
            {"behindWas", Snapshot(r.behindWas)},
            {"targetWas", Snapshot(r.targetWas)},
            {"drawnTo", Vec(r.drawnTo)}};
}

SavedRecord ReadRecord(const Json& object) {
    SavedRecord r;
    Read(object, "method", r.method);
    r.card = ReadName(object, "card");
    r.parent = ReadName(object, "parent");
    r.behind = ReadName(object, "behind");
    r.root = ReadName(object, "root");
    r.lastChild = ReadName(object, "lastChild");
    r.target = ReadName(object, "target");
    Read(object, "targetTag", r.targetTag);
    r.cardWas = ReadSnapshot(object, "cardWas");
    r.behindWas = ReadSnapshot(object, "behindWas");
    r.targetWas = ReadSnapshot(object, "targetWas");
    r.drawnTo = ReadVec(object, "drawnTo");
    return r;
}

Json Card(const SavedCard& c) {
    return {{"name", c.name},   {"parent", c.parent}, {"local", Vec(c.local)},
            {"order", c.order}, {"hitBox", c.hitBox}, {"record", State(c.record)}};
}

SavedCard ReadCard(const Json& object) {
    SavedCard c;
    Read(object, "name", c.name);
    Read(object, "parent", c.parent);
    c.local = ReadVec(object, "local");
    Number(object, "order", c.order);
    Read(object, "hitBox", c.hitBox);
    c.record = ReadState(Member(object, "record"));
    return c;
}

Json Redo(const UndoneMove& m) { return {{"stockTap", m.stockTap}, {"card", m.card}, {"target", m.target}}; }

UndoneMove ReadRedo(const Json& object) {
    UndoneMove m;
    Read(object, "stockTap", m.stockTap);
    Read(object, "card", m.card);
    Read(object, "target", m.target);
    return m;
}

// Keeps the order of the entries, on which the cards (parents first) and the history depend. One
// entry that read refuses ends the reading of the whole document.
template <class T, class F>
std::vector<T> List(const Json& object, const char* name, F read) {
    const Json& value = Member(object, name);
    if (!value.is_array()) Refuse(std::string(name) + " is not a list");
    std::vector<T> out;
    for (const Json& entry : value) out.push_back(read(entry));
    return out;
}

}  // namespace

// Gives nothing for a version that is no int as well as for a missing one. The contains test is
// needed because operator[] on a const document must not be asked for a missing key.
std::optional<int> SavedGame::VersionOf(const Json& json) {
    if (!json.is_object() || !json.contains("version")) return std::nullopt;
    return engine::JsonRecord::CheckedNumber<int>(json["version"]);
}

// Called from the text maker that SavedGameFile::Save hands to the writer, so it runs later than
// the save itself and must read nothing but this object's own fields.
Json SavedGame::ToJson() const {
    Json out = Json::object();
    out["version"] = kVersion;
    out["gameId"] = gameId;
    out["dealSeed"] = dealSeed;
    out["shuffle"] = shuffle;
    out["seconds"] = seconds;
    out["paused"] = paused;
    out["deck"] = deck;
    out["deckTrips"] = deckTrips;
    out["deckLocation"] = deckLocation;
    out["trips"] = trips;
    out["tripsRemainder"] = tripsRemainder;
    out["waste"] = waste;
    out["columns"] = columns;
    out["myzOffset"] = myzOffset;
    out["biggestindex"] = biggestindex;
    out["stockShown"] = stockShown;
    // Written as an object keyed by base name. A base the table did not have is simply absent
    // here, and FromJson then refuses the document.
    Json baseStates = Json::object();
    for (const auto& [name, state] : bases) baseStates[name] = State(state);
    out["bases"] = baseStates;
    Json cardList = Json::array();
    for (const SavedCard& card : cards) cardList.push_back(Card(card));
    out["cards"] = cardList;
    out["gone"] = gone;
    out["selection"] = Name(selection);
    Json records = Json::array();
    for (const SavedRecord& record : history) records.push_back(Record(record));
    out["history"] = records;
    out["moveCount"] = moveCount;
    Json moves = Json::array();
    for (const UndoneMove& move : redo) moves.push_back(Redo(move));
    out["redo"] = moves;
    out["playLog"] = playLog;
    out["gameOver"] = gameOver;
    return out;
}

SavedGame SavedGame::FromJson(const Json& json) {
    // An empty optional differs from kVersion too, so a document without a version is refused by
    // the same test.
    if (VersionOf(json) != kVersion) Refuse("not a saved game of this version");
    SavedGame g;
    Number(json, "gameId", g.gameId);
    Number(json, "dealSeed", g.dealSeed);
    Read(json, "shuffle", g.shuffle);
    Number(json, "seconds", g.seconds);
    Read(json, "paused", g.paused);
    g.deck = Names(Member(json, "deck"), "deck");
    g.deckTrips = List<CardList>(json, "deckTrips", [](const Json& e) { return Names(e, "deckTrips"); });
    Number(json, "deckLocation", g.deckLocation);
    Number(json, "trips", g.trips);
    Number(json, "tripsRemainder", g.tripsRemainder);
    g.waste = Names(Member(json, "waste"), "waste");
    const Json& columns = Member(json, "columns");
    // The size is checked before the loop indexes the list: with six columns it would read past
    // the end, and an eighth would be dropped unnoticed.
    if (!columns.is_array() || columns.size() != g.columns.size()) Refuse("columns are not seven lists");
    for (std::size_t i = 0; i < g.columns.size(); ++i) g.columns[i] = Names(columns[i], "columns");
    Number(json, "myzOffset", g.myzOffset);
    Number(json, "biggestindex", g.biggestindex);
    Read(json, "stockShown", g.stockShown);
    const Json& bases = Member(json, "bases");
    // Goes by the fixed names, not by what the document holds, so every base has a record
    // afterwards and unknown members are ignored.
    for (const char* name : kBaseNames) g.bases[name] = ReadState(Member(bases, name));
    g.cards = List<SavedCard>(json, "cards", ReadCard);
    // The one member besides the version test that may be absent without a refusal here. The list
    // then stays empty, and CheckCards needs all 52 cards from the stock and the card objects.
    if (json.contains("gone")) g.gone = Names(json["gone"], "gone");
    g.selection = ReadName(json, "selection");
    g.history = List<SavedRecord>(json, "history", ReadRecord);
    Number(json, "moveCount", g.moveCount);
    g.redo = List<UndoneMove>(json, "redo", ReadRedo);
    Read(json, "playLog", g.playLog);
    Read(json, "gameOver", g.gameOver);
    // Each move has one record, so a count of 12 beside 11 records is refused.
    if (g.moveCount != static_cast<int>(g.history.size()))
        Refuse("the move count is not the history's length");
    g.CheckCards();
    return g;
}

// Sorts the cards into three sets that may not overlap (stock, objects, gone) and compares their
// union with a generated deck. For example, 21 in the stock, 31 objects and none gone make 52; if
// three of those objects were destroyed, 21, 28 and 3 do.
void SavedGame::CheckCards() const {
    std::set<std::string> deckNames;
    for (const std::string& name : deck)
        if (!deckNames.insert(name).second) Refuse("the stock holds " + name + " twice");
    // A parent comes before its children, so every parent named must be known by then.
    std::set<std::string> known(std::begin(kBaseNames), std::end(kBaseNames));
    // Kept apart from known, which also holds the base names; those are no cards and must not
    // count towards the 52.
    std::set<std::string> objects;
    for (const SavedCard& card : cards) {
        // The name joins known only after this test, so a card cannot be its own parent and no
        // ring of cards can pass.
        if (!known.count(card.parent)) Refuse("the card " + card.name + " lies on nothing");
        if (!objects.insert(card.name).second || deckNames.count(card.name))
            Refuse("the card " + card.name + " is there twice");
        known.insert(card.name);
    }
    std::set<std::string> goneNames;
    for (const std::string& name : gone)
        if (!goneNames.insert(name).second || deckNames.count(name) || objects.count(name))
            Refuse("the card " + name + " is there twice");
    // The sets share no name, so the joined list has no doubles. Once both lists are sorted, a
    // missing card shows as a shorter list and a foreign name as a difference.
    std::vector<std::string> all(deckNames.begin(), deckNames.end());
    all.insert(all.end(), objects.begin(), objects.end());
    all.insert(all.end(), goneNames.begin(), goneNames.end());
    std::sort(all.begin(), all.end());
    std::vector<std::string> deckOf52 = Solitaire::GenerateDeck();
    std::sort(deckOf52.begin(), deckOf52.end());
    if (all != deckOf52) Refuse("the cards are not one deck of 52");
    // Every name in a pile must have a card object, or be in orGone. A name that is still in the
    // stock fails as well.
    auto lying = [&](const CardList& names, const char* pile, const std::set<std::string>& orGone) {
        for (const std::string& name : names)
            if (!objects.count(name) && !orGone.count(name))
                Refuse(std::string("the ") + pile + " names " + name + ", which lies nowhere");
    };
    lying(waste, "waste", goneNames);
    // The empty set means that a column, unlike the waste, may not name a gone card.
    for (const CardList& column : columns) lying(column, "column", {});
}
