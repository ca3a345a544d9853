/*
 * Compares the live card objects with the table's own lists and collects a sentence for each
 * disagreement, so one run can report several problems together. The checks only read the game;
 * their shared state is the growing problem list, and none stops early on a problem. Position is
 * read from the object tree: a column's listed cards are direct children of its base, a run hangs
 * card by card from the last of them, a foundation is one chain, and the waste lies flat. Cards
 * and foundation bases must carry a Selectable, which is dereferenced without a test.
 */
#include "support/TableCheck.h"

#include <algorithm>
#include <map>

#include "platform/physics/BoxCollider2D.h"
#include "support/GameSceneEngine.h"
#include "table/Selectable.h"

namespace test_support {

namespace {
using engine::GameObject;

class Checker {
  public:
    explicit Checker(GameSceneEngine& game) : game_(game), table_(game.table()) {}

    // The problem list is never cleared, so a second run on the same checker would repeat the
    // first run's sentences; CheckTable makes a new checker for each call.
    std::vector<std::string> Run() {
        CheckHistory();
        CountNames();
        for (int i = 0; i < 7; ++i) CheckColumn(i);
        for (int k = 0; k < 4; ++k) CheckFoundation(k);
        CheckWaste();
        return problems_;
    }

  private:
    void Problem(const std::string& text) { problems_.push_back(text); }

    // Any suit other than C or S counts as not black, the empty string included.
    static bool Black(const std::string& suit) { return suit == "C" || suit == "S"; }

    // Keeps the order of the children, which the column and waste checks rely on when they compare
    // names position by position. A child without the Card tag is reported here and left out of
    // the result, so callers walk cards only.
    std::vector<const GameObject*> CardChildren(const GameObject& o) const {
        std::vector<const GameObject*> cards;
        for (const GameObject* child : o.children())
            if (child->tag == "Card") cards.push_back(child);
        if (cards.size() != o.children().size())
            problems_.push_back(o.name + " has children that are not cards");
        return cards;
    }

    void CheckHistory() {
        const UserInput& input = game_.input();
        if (static_cast<std::size_t>(input.HMoveCount) != input.AllCardHistory.size())
            Problem("HMoveCount " + std::to_string(input.HMoveCount) + " but " +
                    std::to_string(input.AllCardHistory.size()) + " records");
    }

    // Tallies each name three ways: objects in the scene, entries in the deck, and entries in
    // columns still being dealt. Each name of a full deck is then tested against these tallies.
    void CountNames() {
        std::map<std::string, int> objects, inDeck, listed;
        game_.scene().ForEachObject([&](GameObject& o) {
            if (o.tag != "Card") return;
            ++objects[o.name];
            // A card deep in a run has cards above it in the tree, so the climb goes on until the
            // parent is no card; that parent must be a column, foundation or stock base.
            const GameObject* root = &o;
            while (root->parent() && root->parent()->tag == "Card") root = root->parent();
            const GameObject* pile = root->parent();
            if (!pile || (pile->tag != "Bottom" && pile->tag != "Top" && pile->tag != "Deck"))
                Problem(o.name + " lies in no pile");
            const auto* box = o.GetComponent<engine::BoxCollider2D>();
            // A disabled collider is accepted while the button is held, and a card without a
            // collider is not judged.
            if (!game_.engine().pointer().GetButton() && box && !box->enabled)
                Problem(o.name + " cannot be touched");
        });
        for (const std::string& name : table_.deck) ++inDeck[name];
        for (int i = 0; i < 7; ++i)
            if (!table_.ColumnDealt(i))
                for (const std::string& name : *table_.Column(i)) ++listed[name];
        for (const std::string& name : Solitaire::GenerateDeck()) {
            const int made = objects[name], stocked = inDeck[name], undealt = listed[name];
            // An undealt card has made 0, stocked 0, undealt 1 and passes. Once its object exists,
            // made is 1 and the sum test alone decides. A lost card is 0, 0, 0 and is reported, as
            // is one both made and stocked, whose sum is 2.
            const bool yetToDeal = made == 0 && stocked == 0 && undealt == 1;
            if (made > 1) Problem(name + " has " + std::to_string(made) + " card objects");
            if (made + stocked != 1 && !yetToDeal)
                Problem(name + ": " + std::to_string(made) + " objects, " + std::to_string(stocked) +
                        " times in deck");
            // Removing each real card name leaves only names outside the deck for the loop below.
            objects.erase(name);
        }
        for (const auto& [name, count] : objects) Problem("a card object named " + name + " is no card");
    }

    // A negative row skips the row comparison; the waste uses this, since its cards belong to no
    // column or foundation.
    void CheckRecord(const GameObject& card, bool top, bool inDeckPile, int row) {
        const Selectable& r = *card.GetComponent<Selectable>();
        if (r.top != top || r.inDeckPile != inDeckPile || (row >= 0 && r.row != row))
            Problem(card.name + " has the record of another pile (top " + std::to_string(r.top) + ", waste " +
                    std::to_string(r.inDeckPile) + ", row " + std::to_string(r.row) + ")");
    }

    void CheckColumn(int i) {
        const GameObject& base = *table_.bottomPos[static_cast<std::size_t>(i)];
        const auto listed = CardChildren(base);
        const Solitaire::CardList& names = *table_.Column(i);
        std::vector<std::string> made;
        for (const GameObject* card : listed) made.push_back(card->name);
        const bool dealt = table_.ColumnDealt(i);
        // A dealt column must match its list exactly. During the deal the objects need only be the
        // start of it: with 3 made and 5 listed, the first 3 are compared. With more made than
        // listed, std::min keeps the range inside the list and the unequal lengths fail the
        // comparison.
        if (dealt ? made != names
                  : !std::equal(made.begin(), made.end(), names.begin(),
                                names.begin() + std::min(made.size(), names.size())))
            Problem("column " + std::to_string(i) + " lists other cards than lie under its base");
        for (std::size_t k = 0; k < listed.size(); ++k) {
            const GameObject& card = *listed[k];
            CheckRecord(card, false, false, i);
            const bool last = k + 1 == listed.size();
            // Only the last listed card may carry a run; the others are covered by their next
            // sibling, not by a child.
            if (!last && !CardChildren(card).empty())
                Problem(card.name + " is covered by the next card yet carries cards");
            // The face-up rule waits for the end of the column's deal.
            if (last && dealt && !card.GetComponent<Selectable>()->faceUp)
                Problem(card.name + " tops column " + std::to_string(i) + " face down");
            if (last) CheckRun(card, i);
        }
    }

    // Follows the chain from the last listed card to its end. Where a card carries several, that
    // is reported and only the first is followed.
    void CheckRun(const GameObject& under, int i) {
        const GameObject* below = &under;
        for (auto on = CardChildren(*below); !on.empty(); on = CardChildren(*below)) {
            if (on.size() > 1) Problem(below->name + " carries " + std::to_string(on.size()) + " cards");
            const GameObject& card = *on.front();
            CheckRecord(card, false, false, i);
            const Selectable& r = *card.GetComponent<Selectable>();
            const Selectable& b = *below->GetComponent<Selectable>();
            if (!r.faceUp || !b.faceUp)
                Problem(card.name + " lies on " + below->name + " and one is face down");
            // A red 3 on a black 4 passes: 3 + 1 is 4 and the colours differ. A black 3 there
            // fails on colour.
            if (r.value + 1 != b.value || Black(r.suit) == Black(b.suit))
                Problem(card.name + " may not lie on " + below->name);
            below = &card;
        }
    }

    // Starts from value 0 and an empty suit, which is also what the base's record must read when
    // the pile is empty.
    void CheckFoundation(int k) {
        const GameObject& base = *table_.topPos[static_cast<std::size_t>(k)];
        const Selectable& f = *base.GetComponent<Selectable>();
        const GameObject* below = &base;
        int value = 0;
        std::string suit;
        for (auto on = CardChildren(*below); !on.empty(); on = CardChildren(*below)) {
            if (on.size() > 1)
                Problem(below->name + " on foundation " + std::to_string(k) + " carries several cards");
            const GameObject& card = *on.front();
            CheckRecord(card, true, false, k);
            const Selectable& r = *card.GetComponent<Selectable>();
            // The first card must have value 1 but may be of any suit; later ones must match the
            // suit below. Counting goes on from the card found, so values 1, 3, 4 of one suit give
            // one problem, at the 3.
            if (r.value != value + 1 || (value > 0 && r.suit != suit))
                Problem(card.name + " breaks foundation " + std::to_string(k));
            value = r.value;
            suit = r.suit;
            below = &card;
        }
        if (f.value != value || f.suit != suit)
            Problem("foundation " + std::to_string(k) + " reads " + f.suit + std::to_string(f.value) +
                    " but holds " + suit + std::to_string(value));
    }

    // Waste cards are siblings under the stock base, so a card with a child card is a problem
    // here, unlike in a run.
    void CheckWaste() {
        std::vector<std::string> made;
        for (const GameObject* card : CardChildren(*table_.deckButton)) {
            made.push_back(card->name);
            CheckRecord(*card, false, true, -1);
            if (!CardChildren(*card).empty()) Problem("waste card " + card->name + " carries cards");
        }
        if (made != table_.tripsOnDisplay) Problem("the waste list names other cards than lie on the waste");
    }

    GameSceneEngine& game_;
    Solitaire& table_;
    // Mutable because CardChildren is const and still has to report.
    mutable std::vector<std::string> problems_;
};
}  // namespace

std::vector<std::string> CheckTable(GameSceneEngine& game) { return Checker(game).Run(); }

}  // namespace test_support
