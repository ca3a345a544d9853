// The deal code in the game: a deal asked for by its code is the very table of the seed the code names,
// dealt by the game's own shuffle; the menu copies the code and plays a typed one, and refuses a
// mistyped one with a message, dealing nothing.

#include <gtest/gtest.h>

#include <string>

#include "dealcode/DealCode.h"
#include "dealcode/DealRequest.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/GameSceneEngine.h"

using test_support::GameSceneEngine;

namespace {
// What the shuffle decides: the seven columns and the stock, in order.
std::vector<Solitaire::CardList> Dealt(Solitaire& table) {
    // Holds copies in a fixed order, columns first and stock last, so two tables are equal only if
    // each pile has the same cards in the same order.
    std::vector<Solitaire::CardList> piles;
    for (const Solitaire::CardList* column : table.bottoms) piles.push_back(*column);
    piles.push_back(table.deck);
    return piles;
}

// Looks among inactive objects too, so a text can be read while its panel is hidden. The object
// must exist and carry a Text, as neither is checked.
std::string TextOf(GameSceneEngine& game, const std::string& name) {
    return game.scene().FindIncludingInactive(name)->GetComponent<engine::Text>()->text;
}

// The two frames let the click take effect, a newly dealt game included, before the caller looks.
void Press(GameSceneEngine& game, const std::string& control) {
    game.object(control).GetComponent<engine::Button>()->Click();
    game.Frames(2);
}

void TypeCode(GameSceneEngine& game, const std::string& code) {
    game.object("playCodeField").GetComponent<engine::InputField>()->SetText(code);
}
}  // namespace

TEST(DealCodeDeal, ACodeDealsTheTableOfItsSeedWhateverTheEnginesSeed) {
    for (std::uint64_t seed : {1u, 7u, 12345u}) {
        GameSceneEngine original(seed);
        original.Start();
        const std::string code = original.table().DealCodeText();
        std::string error;
        const auto decoded = DealCode::Decode(code, error);
        ASSERT_EQ(decoded, original.table().dealSeed) << error;

        DealRequest request;
        request.Request(*decoded);
        // The engine's seed differs from the first game's, so an equal table can come only from
        // the request.
        GameSceneEngine again(seed + 1000, GameOptions{false, nullptr, {}, &request});
        again.Start();
        EXPECT_EQ(Dealt(again.table()), Dealt(original.table())) << code;
        EXPECT_EQ(again.table().kartlarinsirasi, original.table().kartlarinsirasi);
        EXPECT_EQ(again.table().DealCodeText(), code);
        EXPECT_EQ(TextOf(again, "dealCodeText"), code);
        EXPECT_EQ(TextOf(again, "winDealCode"), "Deal " + code);
    }
}

TEST(DealCodeDeal, TheRequestHoldsForOneGameOnly) {
    DealRequest request;
    request.Request(4242);
    GameSceneEngine game(5, GameOptions{false, nullptr, {}, &request});
    game.Start();
    EXPECT_EQ(game.table().dealSeed, 4242u);
    // The same request object is still attached, so the second deal differs only if the first one
    // used the request up.
    game.menu().ResetScene();
    game.Start();
    EXPECT_NE(game.table().dealSeed, 4242u);
}

TEST(DealCodePanel, CopiesTheCodeAndPlaysATypedOne) {
    DealRequest request;
    GameSceneEngine game(3, GameOptions{false, nullptr, {}, &request});
    engine::MemoryClipboard clipboard;
    // The engine is given a pointer to a local object and must let go of it before this test ends.
    game.engine().SetClipboard(&clipboard);
    game.StartAndDeal();
    const std::string first = game.table().DealCodeText();
    Press(game, "CopyDealCode");
    EXPECT_EQ(game.engine().clipboard().GetText(), first);
    EXPECT_EQ(TextOf(game, "dealCodeMessage"), "Deal code " + first + " copied");

    const std::string wanted = DealCode::Encode(987654321);
    TypeCode(game, wanted);
    Press(game, "PlayCode");
    // Asks the game for its table again, because playing a code builds a fresh scene and a
    // reference from before would be stale.
    EXPECT_EQ(game.table().dealSeed, 987654321u);
    EXPECT_EQ(TextOf(game, "dealCodeText"), wanted);
    EXPECT_EQ(TextOf(game, "dealCodeMessage"), "");  // a fresh scene
    // clipboard was declared after game and is destroyed before it, so without this the engine
    // would be left with a dangling pointer during its own teardown.
    game.engine().SetClipboard(nullptr);
}

TEST(DealCodePanel, AMistypedCodeIsRefusedAndDealsNothing) {
    DealRequest request;
    GameSceneEngine game(3, GameOptions{false, nullptr, {}, &request});
    game.StartAndDeal();
    const std::string code = game.table().DealCodeText();
    const Solitaire* table = &game.table();
    std::string wrong = DealCode::Encode(55);
    // Takes Y where the code starts with Z, so exactly one character is wrong.
    wrong[0] = wrong[0] == 'Z' ? 'Y' : 'Z';
    // A mistyped code of the right length, one too short, and an empty field.
    for (const std::string& typed : {wrong, std::string("ABC"), std::string()}) {
        TypeCode(game, typed);
        Press(game, "PlayCode");
        EXPECT_EQ(&game.table(), table) << typed << ": no new game";
        // Backs up the address check, since a new table could be placed where the old one was.
        EXPECT_EQ(game.table().DealCodeText(), code);
        EXPECT_NE(TextOf(game, "dealCodeMessage").find("deal code"), std::string::npos) << typed;
    }
}
