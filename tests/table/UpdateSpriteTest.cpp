/*
 * Runs the game scene in a test engine and checks which face UpdateSprite gives a card, when the
 * card shows that face or its back, and how the selected card is tinted. A test changes a name, a
 * faceUp record or input.slot1, steps the scene with Frames(1), then reads the card's components.
 * The frame between change and check matters, because the display follows the state at the next
 * frame, not at once.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneAssets.h"
#include "support/GameSceneEngine.h"
#include "table/Selectable.h"
#include "table/UpdateSprite.h"

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using test_support::GameSceneEngine;

namespace {
// A card object made from the scene's template, as the deal and the draw make them.
GameObject& NewCard(GameSceneEngine& game, const std::string& name) {
    Solitaire& table = game.table();
    GameObject& card = game.scene().Instantiate(*table.cardPrefab, {0, 0, -1}, &*table.bottomPos[0]);
    // The name decides the face, so it must be set before the first frame runs; the callers step
    // the scene only after this returns.
    card.name = name;
    return card;
}
const SpriteRenderer& Renderer(const GameObject& card) { return *card.GetComponent<SpriteRenderer>(); }
}  // namespace

TEST(UpdateSprite, ChoosesTheFaceByTheCanonicalPosition) {
    GameSceneEngine game;
    game.Start();
    const Solitaire& table = game.table();
    const struct {
        // Positions run 13 to a suit in the order C, H, S, D, with the ace first: S5 is 2 * 13 + 4
        // = 30 and DK is 3 * 13 + 12 = 51.
        const char* name;
        std::size_t position;
    } cases[] = {{"CA", 0}, {"C10", 9}, {"HA", 13}, {"S5", 30}, {"DK", 51}};
    std::vector<GameObject*> cards;
    for (const auto& c : cases) cards.push_back(&NewCard(game, c.name));
    game.Frames(1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const UpdateSprite& display = *cards[i]->GetComponent<UpdateSprite>();
        // Stops the test on a missing face; otherwise two nulls would compare equal and the name
        // check below would dereference null.
        ASSERT_NE(table.cardFaces[cases[i].position], nullptr);
        EXPECT_EQ(display.cardFace, table.cardFaces[cases[i].position]) << cases[i].name;
        EXPECT_EQ(display.cardFace->name, cases[i].name);
    }
}

TEST(UpdateSprite, ANameThatIsNoCardKeepsTheTemplateFace) {
    GameSceneEngine game;
    game.Start();
    GameObject& odd = NewCard(game, "Joker");
    game.Frames(1);
    EXPECT_EQ(odd.GetComponent<UpdateSprite>()->cardFace, nullptr);
}

TEST(UpdateSprite, ShowsFaceOrBackAsTheRecordSaysFromTheNextFrameOn) {
    GameSceneEngine game;
    game.StartAndDeal();
    const engine::Sprite* back = game.engine().resources().LoadSprite(SceneAssets::kCardBack);
    for (GameObject* card : game.scene().FindGameObjectsWithTag("Card")) {
        const bool up = card->GetComponent<Selectable>()->faceUp;
        EXPECT_EQ(Renderer(*card).sprite, up ? card->GetComponent<UpdateSprite>()->cardFace : back)
            << card->name;
        EXPECT_EQ(Renderer(*card).color, Color::White()) << "nothing is selected: " << card->name;
    }

    // The first card of the seventh column is dealt face down, so turning its record must change
    // the picture.
    GameObject& covered = *game.table().bottomPos[6]->children()[0];
    covered.GetComponent<Selectable>()->faceUp = true;
    // No frame has run since the record changed, so the back is still showing.
    EXPECT_EQ(Renderer(covered).sprite, back);
    game.Frames(1);
    EXPECT_EQ(Renderer(covered).sprite, covered.GetComponent<UpdateSprite>()->cardFace);
}

TEST(UpdateSprite, TintsTheSelectionEvenFaceDownAndLeavesTheColourWhenItIsGone) {
    GameSceneEngine game;
    game.StartAndDeal();
    UserInput& input = game.input();
    const engine::Sprite* back = game.engine().resources().LoadSprite(SceneAssets::kCardBack);
    GameObject& faceDown = *game.table().bottomPos[5]->children()[2];
    GameObject& other = *game.table().bottomPos[5]->children().back();

    input.slot1 = faceDown;
    game.Frames(1);
    EXPECT_EQ(Renderer(faceDown).sprite, back) << "a face-down card shows its back even while selected";
    EXPECT_EQ(Renderer(faceDown).color, UpdateSprite::kHighlight);
    EXPECT_EQ(Renderer(other).color, Color::White());
    // The expected values are 235 / 255 for green and 4 / 255 for blue.
    EXPECT_NEAR(UpdateSprite::kHighlight.g, 0.92156863f, 1e-7f);
    EXPECT_NEAR(UpdateSprite::kHighlight.b, 0.015686275f, 1e-7f);

    // A base pressed last is the selection too; no card shares its name.
    input.slot1 = *game.table().bottomPos[0];
    game.Frames(1);
    EXPECT_EQ(Renderer(faceDown).color, Color::White());

    // Selects the card again so that it carries the highlight before the selection dies.
    input.slot1 = faceDown;
    game.Frames(1);
    GameObject& gone = game.scene().CreateObject("gone");
    input.slot1 = gone;
    // Destroyed while slot1 still refers to it, which leaves the slot without a live object.
    game.scene().DestroyImmediate(gone);
    game.Frames(1);
    EXPECT_EQ(Renderer(faceDown).color, UpdateSprite::kHighlight) << "no live selection: the colour stays";

    // The input's own object is alive but is not this card, so the tint is cleared, unlike after
    // the destroyed selection above.
    input.slot1 = input.gameObject();
    game.Frames(1);
    EXPECT_EQ(Renderer(faceDown).color, Color::White());
}
