/*
 * Builds a position from text in place of the cards on the table. Old card objects and list
 * entries go first, because the column step appends; then come columns, foundations, stock and
 * waste, and last the selection and move history are reset. Words are used as card names just as
 * written, so the caller must spell valid names and use each card once.
 */
#include "support/TableSetup.h"

#include <sstream>
#include <vector>

#include "support/GameSceneEngine.h"
#include "table/Selectable.h"

namespace test_support {

namespace {
using engine::GameObject;

// The deal step is a world distance and is divided by the base's scale before use; the tableau
// offset is already local to the card underneath.
constexpr float kDealStep = 0.2f;
constexpr float kDepthStep = 0.03f;
constexpr float kTableauOffset = -2.5f;

// Drops the suit letter and looks the rest up in the values list, counting from one. A name not
// found gives 0, the same value as an empty foundation.
int ValueOf(const std::string& name) {
    for (std::size_t i = 0; i < Solitaire::values.size(); ++i)
        if (name.substr(1) == Solitaire::values[i]) return static_cast<int>(i) + 1;
    return 0;
}

// The position is local to the parent, and Location repeats it so that the recorded resting place
// is where the card stands. The top flag is left to the caller.
GameObject& MakeCard(GameSceneEngine& game, const std::string& name, GameObject& parent, engine::Vec3 local,
                     int row, bool faceUp) {
    GameObject& card = game.scene().Instantiate(*game.table().cardPrefab, &parent);
    card.name = name;
    card.localPosition = local;
    Selectable& record = *card.GetComponent<Selectable>();
    record.row = row;
    record.faceUp = faceUp;
    record.Location = local;
    return card;
}

// Words before the bar become children of the base and enter the column's list; words after it
// hang each on the card before and stay out of the list. Run cards are laid face up, and no '-' is
// stripped from their words.
void LayColumn(GameSceneEngine& game, int i, const std::string& text) {
    Solitaire& table = game.table();
    GameObject& base = *table.bottomPos[static_cast<std::size_t>(i)];
    GameObject* last = &base;
    bool run = false;
    int k = 0;
    for (std::string word : Words(text)) {
        if (word == "|") {
            run = true;
            continue;
        }
        if (run) {
            last = &MakeCard(game, word, *last, {0, kTableauOffset, -kDepthStep}, i, true);
            continue;
        }
        const bool faceUp = word[0] != '-';
        if (!faceUp) word.erase(0, 1);
        // The third listed card has step 2: with a y scale of 1/7 its local y is -0.2 * 2 * 7 =
        // -2.8, and its z is -0.03 * 3 = -0.09. Starting depth at step + 1 keeps even the first
        // card in front of the base.
        const float step = static_cast<float>(k++);
        // Local to the base, whose scale is 1/7 in x and y: the deal's world offsets, scaled back.
        const engine::Vec3 local{0, -kDealStep * step / base.localScale.y, -kDepthStep * (step + 1)};
        last = &MakeCard(game, word, base, local, i, faceUp);
        table.bottoms[static_cast<std::size_t>(i)]->push_back(word);
    }
}

// Resets the base's record before laying cards, so an empty text leaves value 0 and no suit. The
// cards differ only in depth, each a step in front of the one it hangs on.
void LayFoundation(GameSceneEngine& game, int k, const std::string& text) {
    GameObject& base = *game.table().topPos[static_cast<std::size_t>(k)];
    Selectable& foundation = *base.GetComponent<Selectable>();
    foundation.value = 0;
    foundation.suit.clear();
    GameObject* last = &base;
    for (const std::string& word : Words(text)) {
        last = &MakeCard(game, word, *last, {0, 0, -kDepthStep}, k, true);
        last->GetComponent<Selectable>()->top = true;
        // As a recorded move leaves it: the foundation's record mirrors the card, resting place too.
        foundation.value = ValueOf(word);
        foundation.suit = word.substr(0, 1);
        foundation.Location = last->localPosition;
    }
}
}  // namespace

// Splits at any whitespace; an empty text gives no words, and so an empty pile.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

void LayOut(GameSceneEngine& game, const TableSetup& setup) {
    Solitaire& table = game.table();
    // A card goes with the card it lies on (a resumed game's cards lie on each other), so each is looked
    // up again before it is destroyed.
    std::vector<engine::Ref<GameObject>> cards;
    for (GameObject* card : game.scene().FindGameObjectsWithTag("Card")) cards.emplace_back(*card);
    for (const engine::Ref<GameObject>& card : cards)
        if (GameObject* alive = card.Get()) game.scene().DestroyImmediate(*alive);
    for (Solitaire::CardList* column : table.bottoms) column->clear();
    table.tripsOnDisplay.clear();
    for (int i = 0; i < 7; ++i) LayColumn(game, i, setup.columns[static_cast<std::size_t>(i)]);
    for (int k = 0; k < 4; ++k) LayFoundation(game, k, setup.foundations[static_cast<std::size_t>(k)]);

    table.deck = Words(setup.stock);
    table.SortDeckIntoTrips();
    // Groups count as still to draw from this index on, so zero leaves the whole new stock to
    // draw.
    table.deckLocation = 0;
    table.myzOffset = 0;
    GameObject& stock = *table.deckButton;
    for (const std::string& name : Words(setup.waste)) {
        // Each card lies 0.01 nearer than the one before: the first rests at z -0.20, the second
        // at -0.21. The position is set after PutOnWaste so that it is the one that stands, and
        // Location must be copied after that.
        table.myzOffset -= 0.01f;
        GameObject& card = table.PutOnWaste(name, stock.WorldPosition());
        card.localPosition = {4.9f * table.wasteSide, 0, table.myzOffset - 0.19f};
        card.GetComponent<Selectable>()->Location = card.localPosition;
    }
    table.ShowDeckCount();
    table.ShowStock(!table.deck.empty());

    UserInput& input = game.input();
    // The input's own object in slot1 stands for no selection.
    input.slot1 = input.gameObject();
    input.AllCardHistory.clear();
    // Must go to zero together with the history, as CheckTable compares the two.
    input.HMoveCount = 0;
    input.ClickHistoryString.clear();
    game.Frames(1);
}

}  // namespace test_support
