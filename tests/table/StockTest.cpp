// Drawing from the stock onto the waste, restacking the waste, and the debug restack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "support/PlaySession.h"
#include "support/TableSetup.h"
#include "table/Selectable.h"

using engine::GameObject;
using engine::Vec3;
using test_support::PlaySession;
using test_support::TableSetup;

namespace {
// Reads the renderer's switch, not whether the object exists: a hidden stock still takes taps,
// which is how the waste is turned back.
bool StockShown(Solitaire& table) {
    return table.deckButton->GetComponent<engine::SpriteRenderer>()->enabled;
}

// The waste's cards are children of the stock button in draw order, so the names can be compared
// directly with the table's lists.
std::vector<std::string> WasteObjects(Solitaire& table) {
    std::vector<std::string> names;
    for (const GameObject* child : table.deckButton->children()) names.push_back(child->name);
    return names;
}

std::vector<std::string> Methods(UserInput& input) {
    std::vector<std::string> kinds;
    for (const MyHistory& record : input.AllCardHistory) kinds.push_back(record.Method);
    return kinds;
}

// Keeps error entries only, in log order, so that tests can count them and check them by index.
std::vector<std::string> ErrorLines(PlaySession& s) {
    std::vector<std::string> lines;
    for (const auto& entry : s.game.engine().log().Entries())
        if (entry.level == engine::LogLevel::Error) lines.push_back(entry.text);
    return lines;
}
}  // namespace

TEST(Stock, ATapDrawsTheStocksFirstCardFaceUpOntoTheWasteAndRecordsIt) {
    PlaySession s;
    s.Deal();
    Solitaire& table = s.table();
    UserInput& input = s.input();
    // Copied before the tap, because the draw takes this name off the front of the deck.
    const std::string first = table.deck.front();
    s.Play({"tap DeckButton"});

    GameObject* card = s.Find(first);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parent(), table.deckButton.Get());
    const Selectable& r = *card->GetComponent<Selectable>();
    // The waste's resting place relative to the stock. The record holds it at once, while the
    // object itself gets there only after its flight, checked at the end.
    const Vec3 rest{4.9f, 0, -0.2f};
    EXPECT_TRUE(r.faceUp);
    EXPECT_TRUE(r.inDeckPile);
    EXPECT_EQ(r.Location, rest);
    EXPECT_EQ(card->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
    // The counter rises from 1 to 2 and the drawn card takes the new number as its sorting order.
    EXPECT_EQ(table.biggestindex, 2u);
    EXPECT_EQ(table.tripsOnDisplay, std::vector<std::string>{first});
    EXPECT_EQ(table.deck.size(), 23u);
    EXPECT_EQ(table.deckLocation, 1);
    EXPECT_FLOAT_EQ(table.myzOffset, -0.01f);
    EXPECT_EQ(table.deckCountText->text, "23");
    // The input's own object in the slot stands for no selection.
    EXPECT_TRUE(input.slot1 == &input.gameObject()) << "the draw's selection lasts only within the tap";
    EXPECT_EQ(input.ClickHistoryString, "deck,");
    EXPECT_EQ(s.game.sounds.played().back(), "card");

    ASSERT_EQ(input.AllCardHistory.size(), 1u);
    EXPECT_EQ(input.HMoveCount, 1);
    const MyHistory& record = input.AllCardHistory[0];
    GameObject* stock = table.deckButton.Get();
    EXPECT_EQ(record.Method, "KartCektin");
    EXPECT_TRUE(record.SeciliKart == card);
    ASSERT_TRUE(record.SecilinKartinEskiSelectabli);
    EXPECT_TRUE(record.SecilinKartinEskiSelectabli->inDeckPile);
    // The stored record already has the waste position and the pile flag, so it describes the card
    // after it was placed, not before the draw.
    EXPECT_EQ(record.SecilinKartinEskiSelectabli->Location, rest);
    EXPECT_TRUE(record.SeciliKartinArkasindakiKart == stock);
    EXPECT_TRUE(record.SeciliKartinArkasindakiKartSelectable.has_value());
    EXPECT_TRUE(record.SeciliKartinEnAltiCocugu == card);
    // The card is made as a child of the stock, so root, parent and drop target are all the same
    // object.
    EXPECT_TRUE(record.SeciliKartinRootu == stock);
    EXPECT_TRUE(record.SeciliKartinParenti == stock);
    EXPECT_TRUE(record.SecilenKartinBirakildigiObje == stock);
    EXPECT_EQ(record.SecilenKartinBirakildigiObjeTag, "Deck");
    EXPECT_TRUE(record.SecilenKartinBirakildigiObjeSelectable.has_value());
    EXPECT_EQ(record.EskiLokasyon, rest);

    s.Play({"wait 0.5"});
    EXPECT_EQ(card->localPosition, rest) << "the card has flown to the waste";
}

TEST(Stock, APassThroughTheStockThenARestackInDrawOrderThenTheSamePassAgain) {
    PlaySession s;
    s.Deal();
    Solitaire& table = s.table();
    UserInput& input = s.input();
    // A copy of the full stock, since the draws empty the original; it is the yardstick for the
    // waste and for the restacked deck.
    const Solitaire::CardList stock = table.deck;
    for (int i = 0; i < 24; ++i) s.Play({"tap DeckButton"});
    EXPECT_TRUE(table.deck.empty());
    EXPECT_EQ(table.tripsOnDisplay, stock);
    EXPECT_EQ(WasteObjects(table), stock);
    EXPECT_FALSE(StockShown(table));
    EXPECT_EQ(table.deckCountText->text, "0");
    EXPECT_EQ(table.deckLocation, 24);
    // 24 draws of -0.01 each add up to -0.24, with float error, hence the margin.
    EXPECT_NEAR(table.myzOffset, -0.24f, 1e-5f);
    EXPECT_EQ(Methods(input), std::vector<std::string>(24, "KartCektin"));
    EXPECT_EQ(input.HMoveCount, 24);

    // Cleared so that the sounds and error lines counted below come from the restack alone.
    s.game.engine().log().Clear();
    s.game.sounds.Clear();
    s.Play({"tap DeckButton"});
    EXPECT_EQ(table.deck, stock) << "the waste goes back oldest first";
    EXPECT_TRUE(table.tripsOnDisplay.empty());
    EXPECT_TRUE(table.deckButton->children().empty()) << "the waste's card objects are destroyed";
    // The 24 waste objects are gone and the 28 dealt to the columns remain.
    EXPECT_EQ(s.game.CardObjects(), 28);
    EXPECT_EQ(input.AllCardHistory.back().Method, "Karistir");
    // The restack counts as a move of its own: 24 draws + 1.
    EXPECT_EQ(input.HMoveCount, 25);
    EXPECT_TRUE(StockShown(table));
    EXPECT_EQ(table.deckCountText->text, "24");
    EXPECT_EQ(table.deckLocation, 0);
    EXPECT_EQ(table.trips, 24);
    EXPECT_EQ(table.myzOffset, 0.0f);
    EXPECT_EQ(s.game.sounds.played(), std::vector<std::string>{"deal"});

    const std::vector<std::string> errors = ErrorLines(s);
    // Two opening lines, five for each of the 24 cards and one closing line make 123.
    ASSERT_EQ(errors.size(), 2u + 24 * 5 + 1);
    EXPECT_EQ(errors[0], std::string(47, 'X') + "Calist" + std::string(10, 'i') + "=" + std::string(42, '>'));
    EXPECT_EQ(errors[1], "adasdadasdasd") << "for the stock base too";
    // Six lines from index 2: the five of the first card and the opening line of the second, which
    // shows where one card's block ends.
    EXPECT_EQ(std::vector<std::string>(errors.begin() + 2, errors.begin() + 8),
              (std::vector<std::string>{"adasdadasdasd", stock[0], "Sildi=>" + stock[0],
                                        "Debug: " + stock[0] + "  Card", "Bitti=>", "adasdadasdasd"}));
    EXPECT_EQ(errors.back(), "Karistiriyoruz");
    EXPECT_TRUE(s.game.engine().log().Contains("history click artti=>25"));

    s.Play({"tap DeckButton"});
    // Had the restack also drawn a card, two names would be on display here.
    EXPECT_EQ(table.tripsOnDisplay, std::vector<std::string>{stock[0]}) << "the restack drew nothing itself";
}

TEST(Stock, ACardPlayedFromTheWasteDoesNotReturnToTheStock) {
    PlaySession s;
    s.Deal();
    TableSetup setup;
    setup.columns[0] = "S9";
    setup.stock = "HA C5 D7";
    LayOut(s.game, setup);
    // HA is drawn, lands and is tapped away to a foundation. The next two taps draw C5 and D7, and
    // the last finds the stock empty and turns the waste back.
    s.Play({"tap DeckButton", "wait 0.5", "tap HA", "wait 1", "tap DeckButton", "tap DeckButton",
            "tap DeckButton"});
    EXPECT_TRUE(s.Find("HA")->GetComponent<Selectable>()->top);
    EXPECT_EQ(s.table().deck, (Solitaire::CardList{"C5", "D7"}));
}

TEST(Stock, WithStockAndWasteEmptyATapOnlyLogsAndHidesTheStock) {
    PlaySession s;
    s.Deal();
    TableSetup setup;
    setup.columns[0] = "S9";
    LayOut(s.game, setup);
    // The stock is made visible first, so that finding it hidden afterwards is the work of the
    // tap.
    s.table().ShowStock(true);
    s.game.sounds.Clear();
    s.Play({"tap DeckButton"});
    EXPECT_TRUE(s.game.engine().log().Contains("Koyacak kart yok"));
    EXPECT_FALSE(StockShown(s.table()));
    EXPECT_TRUE(s.input().AllCardHistory.empty());
    // Nothing moved, so there is neither a record nor a counted move, though the click itself
    // still enters the click history.
    EXPECT_EQ(s.input().HMoveCount, 0);
    EXPECT_TRUE(s.game.sounds.played().empty());
    EXPECT_EQ(s.input().ClickHistoryString, "deck,");
}

TEST(Stock, TheDebugRestackDestroysTheWasteCardsMidFlightAndChangesNoList) {
    PlaySession s;
    s.Deal();
    Solitaire& table = s.table();
    // No waits between the taps, so the cards are still in flight when the restack comes.
    s.Play({"tap DeckButton", "tap DeckButton", "tap DeckButton"});
    // Copies taken before the call, to show that only the objects go while both lists keep their
    // names.
    const Solitaire::CardList waste = table.tripsOnDisplay, deck = table.deck;
    ASSERT_GT(s.game.engine().tween().Count(), 0u) << "the drawn cards are still flying";
    const int records = s.input().HMoveCount;
    s.game.engine().log().Clear();

    table.RestackDebug();
    EXPECT_TRUE(table.deckButton->children().empty());
    // A tween that outlived its card would go on moving a destroyed object in later frames.
    EXPECT_EQ(s.game.engine().tween().Count(), 0u) << "a card's tweens end with it";
    EXPECT_EQ(table.tripsOnDisplay, waste);
    EXPECT_EQ(table.deck, deck);
    EXPECT_EQ(s.input().HMoveCount, records);
    const std::vector<std::string> errors = ErrorLines(s);
    // Three lines for each of the three waste cards.
    ASSERT_EQ(errors.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(errors.begin(), errors.begin() + 3),
              (std::vector<std::string>{"Sildi=>" + waste[0], "Debug: " + waste[0] + "  Card", "Bitti=>"}));
    s.Play({"wait 1"});
    // The log is not cleared in between, so an error on a later frame would raise the count above
    // 9.
    EXPECT_TRUE(ErrorLines(s).size() == 9u) << "nothing fails on the frames after";
}
